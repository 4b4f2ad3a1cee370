// A layout with a borehole log, a groundwater column of two levels, a well design column
// with casing, filter and backfill, and a legend of the log, drawn from prepared pictures.
// Read back from the document's own PNG (ImageMagick finds the casing's colour between its
// depths and not below them) and PDF (pdftotext finds the groundwater depth texts and the
// legend texts). The picture is kept under build/test/pictures/ (and written to
// QUARLO_BOREHOLE_WELL_GROUNDWATER_PICTURE when that is set: scripts/pictures makes
// docs/borehole-well-groundwater.png so).
#include <QFile>
#include <QImage>
#include <QStandardPaths>

#include "ColumnPictureSupport.h"
#include "DocumentTestSupport.h"
#include "base/NumberText.h"
#include "graphics/columns/LogPicturesDouble.h"
#include "graphics/columns/groundwater/TG_GWater.h"
#include "graphics/columns/well/TG_DrawWell.h"
#include "graphics/elements/TG_DrawGraphicLegend.h"
#include "support/TestPictureFolder.h"

namespace doctest {
namespace {

using namespace logtest;

// The test puts layers, water levels and a callback for the well into the fixture's prepared
// pictures, calculates the columns and then the legend, and writes the page to both formats. The
// well's remembered rectangles show where to look for these colours in the PNG. The legend is tied
// to the log by element name, and its expected groundwater texts are taken from the log's own
// legend items.
constexpr quint32 kCasing = 0x2040E0;    // red-orange casing (colour value 0x00BBGGRR)
constexpr quint32 kFilter = 0x30B030;    // green filter
constexpr quint32 kBackfill = 0xD0D0D0;  // grey backfill

// Gives the sign a single legend entry with the same index and colour as the layer itself, so that
// log and legend agree; MainLegendSignsC has to match the number of entries filled.
TLayerSign LegendSign(qint32 AIndex, quint32 AColor, const char* AText) {
  TLayerSign s = Sign(AIndex, AColor, 0x000000);
  s.MainLegendSignsC = 1;
  s.MainLegendSigns[0].SignIndex1 = AIndex;
  s.MainLegendSigns[0].BackColor = AColor;
  s.MainLegendSigns[0].LegendText = QString::fromLatin1(AText);
  return s;
}

// Back and sign colour are the same, so the sign's pattern cannot bring a second colour into the
// area that the pixel checks search.
TDrawSign Solid(quint32 AColor) {
  TDrawSign s;
  s.MainSignC = 1;
  s.MainSign[0] = {1, 1};
  s.BackColor = AColor;
  s.SignColor = AColor;
  return s;
}

class BoreholeWellGroundwaterPicture : public ColumnPictureTest {
 protected:
  // An English location: its layers, groundwater levels and well follow the English standard
  // "INT (english)", whose sign table holds the layers' signs; the groundwater symbols come
  // from the symbol registry, as the program's start makes it.
  void SetUp() override {
    DocumentTest::SetUp();
    SetUpColumnPicture({QStringLiteral("[Dot#1] [TYP1A] [FFFFFF] [100,100] [0]"), QStringLiteral("FullCircle=0,0,6")},
                       kEnglishStandard);
    InitSymbolRegistry();
  }
  // Undoes SetUp in reverse: the symbol registry, made last, is freed before the base fixture is
  // torn down.
  void TearDown() override {
    FreeSymbolRegistry();
    ColumnPictureTest::TearDown();
  }
  // The same number goes to the fixture's setup, the log, the groundwater levels and the well, so
  // that they look up their signs and texts in one standard.
  static constexpr qint32 kEnglishStandard = 5;
};

TEST_F(BoreholeWellGroundwaterPicture, DepthTextsLegendAndCasingReachThePNGAndThePDF) {
  // The legend texts differ from the layer texts on purpose of the check: "Finesand" in the PDF
  // can't come from the column text "Sand".
  pictures.Layers = {{0, 2, LegendSign(1, 0x80E0F0, "Fine sand"), QStringLiteral("Sand")},
                     {2, 5, LegendSign(2, 0xA0A0A0, "Silty clay"), QStringLiteral("Clay")},
                     {5, 8, LegendSign(3, 0x60A0E0, "Coarse gravel"), QStringLiteral("Gravel")}};
  pictures.Info.MaxDepth = 8;
  pictures.Info.Standard = kEnglishStandard;
  // The 100 is the height that depths are subtracted from for the absolute values: the level at
  // 2.5 m reads 97.50 and the one at 4.25 m reads 95.75.
  pictures.LevelInfo = {kEnglishStandard, kEnglishStandard, 100};
  pictures.Levels = {::TSVO_GWaterPic(2.5, 1, QString(), QString(), QString(), 1, -1, nullptr),
                     ::TSVO_GWaterPic(4.25, 4, QString(), QString(), QString(), 1, -1, nullptr)};
  pictures.WellFacts.WellStandard = kEnglishStandard;
  // A callback that builds new elements with each call, instead of a list prepared once.
  pictures.FillWell = [](gp::TSVO_DrawWellElements& e) {
    e.MinDepth = 0;
    e.MaxDepth = 8;
    e.MaxWellDiameter = 300;
    e.CasingLeftStart = 150;
    e.BoreholeElements.Insert(new gp::TSVO_BackFillPic(0, 8, 300, Solid(0xFFFFFF), -1));
    e.BackFillElements.Insert(new gp::TSVO_BackFillPic(0, 8, 300, Solid(kBackfill), -1));
    // Casing from 0 to 4 m and filter from 4 to 7 m meet at 4 m. The order matters, since the
    // checks below take element 0 as the casing and element 1 as the filter.
    e.CasingElements.Insert(new gp::TSVO_WellPic(1, 0, 4, 120, 0, 0, Solid(kCasing), 1, 1, 1, 0));
    e.CasingElements.Insert(new gp::TSVO_WellPic(1, 4, 7, 120, 0, 0, Solid(kFilter), 1, 1, 1, 0));
    e.DepthTexts.Add(4);
    e.DepthTexts.Add(7);
    e.HasWellDesignElements = true;
  };

  auto* frame = Add<TGClass_LogPictureFrame>(80, 80, 1940, 2000, QLOT_SObjectFrame);
  frame->Scale->SetAutoScale(false);
  frame->Scale->SetAutoRange(true);
  // At 1:100 the 8 m of depth take 800 of the 900 units of column height.
  frame->Scale->SetScale(100);
  auto* water = Add<TGClass_DrawGWater>(150, 150, 300, 900, 0, frame->GroupObjects());
  water->GWaterParams()->GetTextOptions()->SetDepthAndAbsolute(true);
  water->GWaterParams()->GetTextOptions()->GetSchriftart()->SetFontSize(10);
  auto* log = Add<TGClass_DrawLog>(480, 150, 700, 900, 0, frame->GroupObjects());
  // The legend finds its source by this name, so both strings must stay equal.
  log->GetBasic()->SetElementName(QStringLiteral("Borehole 1"));
  log->LogParams()->LogText()->Schriftart()->SetFontSize(10);
  log->Graphic()->LogSpecialElements()->LogPlasticity()->SetDrawPlasticity(false);
  auto* well = Add<TGClass_DrawWell>(1250, 150, 650, 900, 0, frame->GroupObjects());
  // The 600 units fit the column's width of 650; the casing of 120 mm takes 240 of them.
  well->WellParams()->GetWellHorScale()->SetScale(5);  // 300 mm are 600 page units
  well->WellParams()->GetWellText()->WellTextOptions()->SetDrawData(false);
  well->WellParams()->GetWellText()->Schriftart()->SetFontSize(10);
  auto* legend = Add<TGClass_DrawGraphicLegend>(150, 1150, 1800, 800, 0, frame->GroupObjects());
  legend->Options()->SetSourceElementName(QStringLiteral("Borehole 1"));

  for (TGClass_GraphicElementar* e : std::initializer_list<TGClass_GraphicElementar*>{water, well, log})
    e->CreateElementPictures();
  frame->CALC_SetFrameMaster();
  ASSERT_TRUE(log->IsMaster);
  log->CalcDraw(nullptr);
  ASSERT_TRUE(log->CalcOK) << int(log->CalcError);
  water->CalcDraw(nullptr);
  well->CalcDraw(nullptr);
  ASSERT_TRUE(water->CalcOK) << int(water->CalcError);
  ASSERT_TRUE(well->CalcOK) << int(well->CalcError);
  // Calculated after the columns, whose signs and groundwater levels it lists.
  legend->CalcDraw(nullptr);
  ASSERT_TRUE(legend->FindLegendItems());

  const QString png = Path(QStringLiteral("borehole-well-groundwater.png"));
  const QString pdf = Path(QStringLiteral("borehole-well-groundwater.pdf"));
  graphic->WriteToPNG(png);
  graphic->WriteToPDF(pdf);
  const QImage image(png);
  ASSERT_FALSE(image.isNull());
  QDir().mkpath(TestPictureFolder());
  // Removed first because QFile::copy refuses to replace an existing file.
  QFile::remove(TestPictureFolder() + QStringLiteral("/borehole-well-groundwater.png"));
  QFile::copy(png, TestPictureFolder() + QStringLiteral("/borehole-well-groundwater.png"));
  if (const QString wanted = qEnvironmentVariable("QUARLO_BOREHOLE_WELL_GROUNDWATER_PICTURE"); !wanted.isEmpty()) {
    QFile::remove(wanted);
    EXPECT_TRUE(QFile::copy(png, wanted)) << wanted.toStdString();
  }
  ASSERT_EQ(water->LastDrawnLevels.size(), 2);
  // Casing and filter; the backfill is not counted here. The assertion also guards the indexes 0
  // and 1 used below.
  ASSERT_EQ(well->LastElements.size(), 2);

  const double px = double(image.width()) / graphic->GetGraphicPage()->GetPageParams()->GetPageSizeX();
  const bool magick = !QStandardPaths::findExecutable(QStringLiteral("convert")).isEmpty();
  if (magick) {
    // Turns page units into pixels after taking 10 units off each side, so that borders and
    // neighbouring areas stay out: 240 by 400 units would leave 220 by 380.
    auto inside = [&](const TIntRect& r) {
      return QRect(int(std::lround((r.Left + 10) * px)), int(std::lround((r.Top + 10) * px)),
                   std::max(1, int(std::lround((r.Right - r.Left - 20) * px))),
                   std::max(1, int(std::lround((r.Bottom - r.Top - 20) * px))));
    };
    const QList<std::array<int, 3>> casing = MagickColoursIn(png, inside(well->LastElements[0].second));
    ASSERT_FALSE(casing.isEmpty()) << "ImageMagick did not answer";
    EXPECT_TRUE(Has(casing, kCasing));
    // Both areas are also checked for the other's colour, which would reveal swapped fills or one
    // part painted over the other.
    EXPECT_FALSE(Has(casing, kFilter));
    const QList<std::array<int, 3>> filter = MagickColoursIn(png, inside(well->LastElements[1].second));
    EXPECT_TRUE(Has(filter, kFilter));
    EXPECT_FALSE(Has(filter, kCasing));
  }

  const QString text = PdfTextWithoutSpaces(pdf);
  // Leaves the test after the pixel checks; what follows needs the PDF text.
  if (text.isNull()) GTEST_SKIP() << "pdftotext is not installed";
  // The expected text has no space before the bracket because the PDF text comes without spaces,
  // and its points are changed to the user's decimal separator.
  EXPECT_TRUE(text.contains(DotToDecimalSeparator(QStringLiteral("2.50(97.50)")))) << text.toStdString();
  EXPECT_TRUE(text.contains(DotToDecimalSeparator(QStringLiteral("4.25(95.75)"))));
  for (const char* t : {"Finesand", "Siltyclay", "Coarsegravel"}) EXPECT_TRUE(text.contains(QLatin1String(t))) << t;
  // The groundwater levels' legend texts, in the language of their symbol standard (English).
  for (const char* t : {"Groundwaterlevel", "Groundwateratrest"}) EXPECT_TRUE(text.contains(QLatin1String(t))) << t;
  auto* items = QuarloDynCast<TGClass_LegendItems>(log->LEGEND_GetItems());
  // The cast gives null for another type, so this has to hold before the items are read.
  ASSERT_NE(items, nullptr);
  qint32 levels = 0;
  for (qint32 i = 0; i < items->ItemCount(); ++i) {
    if (items->Item(i)->ItemType() != legit_Groundwater) continue;
    ++levels;
    QString t = items->Item(i)->Text();
    // The item's text needs the same removal of spaces as the PDF text to be comparable.
    t.remove(u' ');
    EXPECT_TRUE(text.contains(t)) << t.toStdString();
  }
  // Without this count the loop would also pass if the log had no groundwater items at all; two
  // levels give two.
  EXPECT_EQ(levels, 2);
  // Placed at the end so that a missing ImageMagick does not hold back the text and legend checks.
  if (!magick) GTEST_SKIP() << "ImageMagick is not installed";
}

}  // namespace
}  // namespace doctest
