// A borehole log of twelve layers (three signs, a fill colour each, texts, one filter) drawn
// from prepared pictures into a layout and read back from the document's own PNG
// (ImageMagick finds each layer's fill colour inside its rectangle and the filter bar in the
// middle fifth of the column) and PDF (pdftotext finds every layer text). The picture is kept
// under build/test/pictures/ (and written to QUARLO_BOREHOLE_LOG_PICTURE when that is set:
// scripts/pictures makes docs/borehole-log.png so).
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include "ColumnPictureSupport.h"
#include "DocumentTestSupport.h"
#include "base/NumberText.h"
#include "config/TG_TranslationTypes.h"
#include "graphics/columns/LogPicturesDouble.h"
#include "graphics/primitives/TG_SignLib.h"
#include "support/TestPictureFolder.h"

namespace doctest {
namespace {

using namespace logtest;

// Twelve back colours (red in the low byte), none near another.
constexpr quint32 kColours[12] = {0x80FFFF, 0x40C0FF, 0x8080FF, 0xFFC080, 0xC0FFC0, 0xFF80C0,
                                  0x80C080, 0xC0C0C0, 0x4080C0, 0xFFFF80, 0xC080FF, 0x80FFC0};
constexpr quint32 kFilterColour = 0x0000D0;
const char* const kTexts[12] = {"Topsoil humic",  "Fine sand",      "Medium sand", "Gravelly sand",
                                "Silt clayey",    "Clay stiff",     "Marl",        "Sandstone weathered",
                                "Sandstone",      "Claystone",      "Limestone",   "Dolomite"};

class BoreholeLogPicture : public ColumnPictureTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    SetUpColumnPicture({QStringLiteral("[Dot#1] [TYP1A] [FFFFFF] [100,100] [0]"), QStringLiteral("FullCircle=0,0,6"),
                        QStringLiteral("[Cross#6] [TYP3B]"), QStringLiteral("Line=0,0,100,100"),
                        QStringLiteral("[Grid#7] [TYP3B]"), QStringLiteral("Line=0,50,100,50"),
                        QStringLiteral("Line=50,0,50,100")});
  }
};

TEST_F(BoreholeLogPicture, EveryLayerShowsItsFillAndTextInThePNGAndThePDF) {
  const qint32 signs[3] = {1, 6, 7};
  for (int i = 0; i < 12; ++i)
    pictures.Layers.append({2.0 * i, 2.0 * i + 2, Sign(signs[i % 3], kColours[i], 0x000000),
                            QString::fromLatin1(kTexts[i])});
  pictures.Filters.append({13, 17, kFilterColour});
  pictures.Info.MaxDepth = 24;

  auto* frame = Add<TGClass_LogPictureFrame>(80, 80, 1940, 2810, QLOT_SObjectFrame);
  frame->Scale->SetAutoScale(false);
  frame->Scale->SetAutoRange(true);
  frame->Scale->SetScale(100);  // 1 m is 100 page units
  auto* log = Add<TGClass_DrawLog>(150, 150, 1300, 2600, 0, frame->GroupObjects());
  log->Graphic()->LogSpecialElements()->LogFilters()->SetDrawFilters(true);
  log->Graphic()->LogSpecialElements()->LogPlasticity()->SetDrawPlasticity(false);
  log->LogParams()->LogText()->Schriftart()->SetFontSize(10);
  log->CreateElementPictures();
  frame->CALC_SetFrameMaster();
  ASSERT_TRUE(log->IsMaster);
  log->CalcDraw(nullptr);
  ASSERT_TRUE(log->CalcOK) << int(log->CalcError);
  ASSERT_EQ(log->PictCount(), 12);

  const QString png = Path(QStringLiteral("borehole-log.png"));
  const QString pdf = Path(QStringLiteral("borehole-log.pdf"));
  graphic->WriteToPNG(png);
  graphic->WriteToPDF(pdf);
  const QImage image(png);
  ASSERT_FALSE(image.isNull());
  QDir().mkpath(TestPictureFolder());
  QFile::remove(TestPictureFolder() + QStringLiteral("/borehole-log.png"));
  QFile::copy(png, TestPictureFolder() + QStringLiteral("/borehole-log.png"));
  if (const QString wanted = qEnvironmentVariable("QUARLO_BOREHOLE_LOG_PICTURE"); !wanted.isEmpty()) {
    QFile::remove(wanted);
    EXPECT_TRUE(QFile::copy(png, wanted)) << wanted.toStdString();
  }

  const double px = double(image.width()) / graphic->GetGraphicPage()->GetPageParams()->GetPageSizeX();
  const qint32 left = log->GetBasic()->BeginPX(), right = log->GetBasic()->XPos() + log->InnerRight;
  ASSERT_EQ(right - left, 100);
  const auto toPixels = [&](qint32 x1, qint32 y1, qint32 x2, qint32 y2) {
    return QRect(int(std::lround(x1 * px)), int(std::lround(y1 * px)), std::max(1, int(std::lround((x2 - x1) * px))),
                 std::max(1, int(std::lround((y2 - y1) * px))));
  };
  const bool magick = !QStandardPaths::findExecutable(QStringLiteral("convert")).isEmpty();
  for (int i = 0; magick && i < 12; ++i) {
    double top = 0, bottom = 0;
    TIntRect r;
    ASSERT_TRUE(log->CalculateLayerY(log->GetPageBeg(1), log->GetPageEnd(1), 2.0 * i, 2.0 * i + 2, log->OutScale(),
                                     top, bottom, r));
    // Inside the rectangle, left of the filter bar: the layer's colour, and not its neighbour's.
    const QList<std::array<int, 3>> inside = MagickColoursIn(png, toPixels(left + 8, r.Top + 20, left + 35, r.Bottom - 20));
    ASSERT_FALSE(inside.isEmpty()) << "ImageMagick did not answer";
    EXPECT_TRUE(Has(inside, kColours[i])) << kTexts[i];
    EXPECT_FALSE(Has(inside, kColours[(i + 1) % 12])) << kTexts[i];
  }
  if (magick) {
    // The filter (13 to 17 m) is a bar from 40 to 60 units into the column of 100.
    double top = 0, bottom = 0;
    TIntRect r;
    ASSERT_TRUE(log->CalculateLayerY(log->GetPageBeg(1), log->GetPageEnd(1), 13, 17, log->OutScale(), top, bottom, r));
    EXPECT_TRUE(Has(MagickColoursIn(png, toPixels(left + 44, r.Top + 30, left + 56, r.Bottom - 30)), kFilterColour));
    EXPECT_FALSE(Has(MagickColoursIn(png, toPixels(left + 10, r.Top + 30, left + 30, r.Bottom - 30)), kFilterColour));
    EXPECT_FALSE(Has(MagickColoursIn(png, toPixels(left + 66, r.Top + 30, left + 90, r.Bottom - 30)), kFilterColour));
  }

  const QString text = PdfTextWithoutSpaces(pdf);
  if (text.isNull()) GTEST_SKIP() << "pdftotext is not installed";
  for (const char* t : kTexts) EXPECT_TRUE(text.contains(QString::fromLatin1(t).remove(u' '))) << t;
  // The depth texts of the layer bottoms (the standard aligns texts at the bottom), in the
  // user's number format.
  for (const char* d : {"2.00", "12.00", "24.00"})
    EXPECT_TRUE(text.contains(DotToDecimalSeparator(QLatin1String(d)))) << d;
  if (!magick) GTEST_SKIP() << "ImageMagick is not installed";
}

}  // namespace
}  // namespace doctest
