// Borehole log columns written by the document's own WriteToPNG and read back by ImageMagick:
// the texts carry a font's back colour under their letters only, no box across the column,
// and a Q1 log draws its interbedded layers' bands without the sub-layer switch. The pictures
// are kept under build/test/pictures/.
#include <QImage>

#include "graphics/documents/ColumnPictureSupport.h"
#include "support/TestPictureFolder.h"

namespace doctest {
namespace {

using namespace logtest;

class LogColumnPicture : public ColumnPictureTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    SetUpColumnPicture({QStringLiteral("[Dot#1] [TYP1A] [FFFFFF] [100,100] [0]"), QStringLiteral("FullCircle=0,0,6")});
  }
  // A log at 1:100 in a single-object frame of its own, without plasticity.
  TGClass_DrawLog* AddLogInFrame() {
    Frame = Add<TGClass_LogPictureFrame>(80, 80, 1940, 1400, QLOT_SObjectFrame);
    Frame->Scale->SetAutoScale(false);
    Frame->Scale->SetScale(100);
    auto* log = Add<TGClass_DrawLog>(150, 150, 800, 1000, 0, Frame->GroupObjects());
    log->Graphic()->LogSpecialElements()->LogPlasticity()->SetDrawPlasticity(false);
    return log;
  }
  TGClass_LogPictureFrame* Frame = nullptr;
};

// A log font that is not transparent: the texts are written with the font's back colour
// under their letters only, never on a background box across the text column (that covered
// the ticks and the drawing beside them).
TEST_F(LogColumnPicture, TextsCarryTheFontBackgroundUnderTheirLettersOnly) {
  constexpr quint32 kBackground = 0x00FFFF;  // yellow, in no sign of the log
  pictures.Layers = {{0, 3, Sign(1, 0xC0C0C0, 0x000000), QStringLiteral("Topsoil")},
                     {3, 6, Sign(1, 0x80FFFF, 0x000000), QStringLiteral("Sand")}};
  pictures.Info.MaxDepth = 6;
  pictures.Info.Standard = 1;
  auto* log = AddLogInFrame();
  TGClass_Font* font = log->LogParams()->LogText()->Schriftart();
  font->SetFontSize(12);
  font->SetTransparent(false);
  font->SetBackColor(TColorRef(kBackground));
  log->TextOptions()->SetDrawDepth(true);
  log->CreateElementPictures();
  Frame->CALC_SetFrameMaster();
  log->CalcDraw(nullptr);
  ASSERT_TRUE(log->CalcOK) << int(log->CalcError);

  const QString png = Path(QStringLiteral("log-texts.png"));
  graphic->WriteToPNG(png);
  const QImage image(png);
  ASSERT_FALSE(image.isNull());
  KeepPicture(png, QStringLiteral("log-texts.png"), "QUARLO_LOG_TEXTS_PICTURE", TestPictureFolder());
  const double px = double(image.width()) / graphic->GetGraphicPage()->GetPageParams()->GetPageSizeX();
  auto colours = [&](qint32 ALeft, qint32 ATop, qint32 ARight, qint32 ABottom) {
    return MagickColoursIn(png, QRect(int(ALeft * px), int(ATop * px), int((ARight - ALeft) * px),
                                      int((ABottom - ATop) * px)));
  };
  // Right of the column and its ticks: the layer texts ("Topsoil" ends before 500).
  const QList<std::array<int, 3>> texts = colours(320, 150, 500, 750);
  if (texts.isEmpty()) GTEST_SKIP() << "ImageMagick is not installed";
  EXPECT_TRUE(Has(texts, 0x000000)) << "no layer text right of the column";
  EXPECT_TRUE(Has(texts, kBackground)) << "the letters without the font's back colour";
  EXPECT_FALSE(Has(colours(600, 150, 940, 750), kBackground)) << "a background box across the text column";
}

struct TInterbeddingCase {
  const char* Type;
  bool Bands;
};
class LogInterbeddingPicture : public LogColumnPicture, public ::testing::WithParamInterface<TInterbeddingCase> {};

TEST_P(LogInterbeddingPicture, BandsStandWithoutTheSubLayerSwitchOnlyInAQ1Log) {
  constexpr quint32 kMain = 0xC0C0C0, kClay = 0xFF8080, kSand = 0x80FFFF;
  pictures.Type = QString::fromLatin1(GetParam().Type);
  TLayer layer{0, 6, Sign(1, kMain, 0x000000), QStringLiteral("Interbedded"), gp::svoldt_interbedding};
  layer.Parts = {{50, Sign(1, kClay, 0x000000)}, {50, Sign(1, kSand, 0x000000)}};
  pictures.Layers = {layer};
  pictures.Info.MaxDepth = 6;
  pictures.Info.Standard = 1;
  auto* log = AddLogInFrame();
  ASSERT_FALSE(log->Graphic()->SubLayers()->DrawSubLayers());
  log->TextOptions()->SetDrawData(false);
  log->TextOptions()->SetDrawDepth(false);
  log->CreateElementPictures();
  Frame->CALC_SetFrameMaster();
  log->CalcDraw(nullptr);
  ASSERT_TRUE(log->CalcOK) << int(log->CalcError);

  const QString name = QStringLiteral("log-interbedding-%1.png").arg(pictures.Type.toLower());
  const QString png = Path(name);
  graphic->WriteToPNG(png);
  const QImage image(png);
  ASSERT_FALSE(image.isNull());
  KeepPicture(png, name, "QUARLO_LOG_INTERBEDDING_PICTURE", TestPictureFolder());
  const double px = double(image.width()) / graphic->GetGraphicPage()->GetPageParams()->GetPageSizeX();
  const QList<std::array<int, 3>> column =
      MagickColoursIn(png, QRect(int(170 * px), int(170 * px), int(60 * px), int(560 * px)));
  if (column.isEmpty()) GTEST_SKIP() << "ImageMagick is not installed";
  EXPECT_EQ(Has(column, kClay), GetParam().Bands);
  EXPECT_EQ(Has(column, kSand), GetParam().Bands);
}

INSTANTIATE_TEST_SUITE_P(Types, LogInterbeddingPicture,
                         ::testing::Values(TInterbeddingCase{"Q1BORLOG", true}, TInterbeddingCase{"BOBISBAY", false}),
                         [](const auto& AInfo) { return std::string(AInfo.param.Type); });

}  // namespace
}  // namespace doctest
