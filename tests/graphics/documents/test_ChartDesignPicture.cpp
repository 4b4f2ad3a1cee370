// A Piper diagram with a design of its own: a filled user polygon over the diamond, a user
// text and a user symbol, drawn by the chart element into a layout and read back from the
// document's own PNG (ImageMagick finds the polygon's fill and the symbol's colour at their
// computed positions) and PDF (pdftotext finds the user text). The picture is kept under
// build/test/pictures/ (and written to QUARLO_CHART_DESIGN_PICTURE when that is set:
// scripts/pictures makes docs/chart-design.png so).
#include <QImage>
#include <QStandardPaths>

#include "DocumentTestSupport.h"
#include "graphics/charts/TG_DrawQXChart.h"
#include "graphics/primitives/TG_PolyPoints.h"
#include "graphics/primitives/TG_SignOutLine.h"
#include "support/TestPictureFolder.h"

namespace doctest {
namespace {

constexpr TColorRef kFieldColour = 0x0080FF;   // red in the low byte: orange
constexpr TColorRef kSymbolColour = 0xC000C0;  // magenta

using ChartDesignPicture = ChartPictureTest;

TEST_F(ChartDesignPicture, UserPolygonTextAndSymbolStandWhereTheyArePlaced) {
  TGClass_PageParams* page = graphic->GetGraphicPage()->GetPageParams();
  page->SetPageSizeX(2970);
  page->SetPageSizeY(2100);
  auto* e = Add<TGClass_DrawQXChart>(100, 100, 2770, 1900);
  e->QXChart()->SetChartType(qxtPiper);
  TGClass_QXChartDesign* d = e->QXChartParams()->ChartDesign();
  auto* field = AddItemOf<TGClass_UserPolyLine>(d->UserPolyLines());
  field->SetName(QStringLiteral("Field A"));
  for (const QPointF& p : {QPointF(-0.2, 0.7), QPointF(0.2, 0.7), QPointF(0.2, 1.0), QPointF(-0.2, 1.0)})
    field->PolyPoints()->AddPoint(0, 0, p.x(), p.y(), false);
  field->SignOutLine()->SetSolidSingleColor(kFieldColour);
  auto* text = AddItemOf<TGClass_UserText>(d->UserTexts());
  text->SetText(QStringLiteral("Mixed waters"));
  text->SetRXPos(-0.9);
  text->SetRYPos(1.5);
  text->Font()->SetFontSize(14);
  auto* symbol = AddItemOf<TGClass_UserSymbol>(d->UserSymbols());
  symbol->SetRXPos(0.7);
  symbol->SetRYPos(1.4);
  symbol->SetRXWide(0.08);
  symbol->SetRYWide(0.08);
  symbol->Symbol()->SignOutLine()->SetSolidSingleColor(kSymbolColour);
  e->CalcDraw();

  const QString png = Path(QStringLiteral("chart-design.png"));
  const QString pdf = Path(QStringLiteral("chart-design.pdf"));
  graphic->WriteToPNG(png);
  graphic->WriteToPDF(pdf);
  const QImage image(png);
  ASSERT_FALSE(image.isNull());
  KeepPicture(png, QStringLiteral("chart-design.png"), "QUARLO_CHART_DESIGN_PICTURE", TestPictureFolder());

  TWO_System world(0, 1, 1, 0, 0, 0, 1, 1, false, UnFit);
  ASSERT_TRUE(e->CreateChartWorld(world));
  const double toPixels = double(image.width()) / 2970;
  const auto at = [&](double X, double Y) {
    return QPoint(int(std::lround(world.ConWX(X) * toPixels)), int(std::lround(world.ConWY(Y) * toPixels)));
  };
  const auto hasColour = [&](const QPoint& P, int AHalf, TColorRef C) {
    const QList<std::array<int, 3>> colours = MagickColours(png, P.x(), P.y(), AHalf);
    EXPECT_FALSE(colours.isEmpty()) << "ImageMagick did not answer";
    return std::any_of(colours.begin(), colours.end(), [&](const auto& c) { return NearColour(c, C); });
  };
  if (!QStandardPaths::findExecutable(QStringLiteral("convert")).isEmpty()) {
    EXPECT_TRUE(hasColour(at(0, 0.85), 5, kFieldColour));
    EXPECT_FALSE(hasColour(at(0, 0.5), 5, kFieldColour));
    EXPECT_FALSE(hasColour(at(0.5, 0.85), 5, kFieldColour));
    EXPECT_TRUE(hasColour(at(0.7, 1.4), int(60 * toPixels), kSymbolColour));
    EXPECT_FALSE(hasColour(at(-0.7, 1.4), int(60 * toPixels), kSymbolColour));
  }
  const QString pdfText = PdfTextWithoutSpaces(pdf);
  if (pdfText.isNull()) GTEST_SKIP() << "pdftotext is not installed";
  EXPECT_TRUE(pdfText.contains(QStringLiteral("Mixedwaters")));
  EXPECT_TRUE(pdfText.contains(QStringLiteral("Ca+Mg")));
}

}  // namespace
}  // namespace doctest
