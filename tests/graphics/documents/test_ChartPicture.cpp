// A Piper diagram of five samples drawn by the chart element into a layout, read back from
// the document's own PNG (ImageMagick reads each sample's symbol colour at its three
// computed positions) and PDF (pdftotext finds the ion names of the template). The picture
// is kept under build/test/pictures/ (and written to QUARLO_CHART_PIPER_PICTURE when that is
// set: scripts/pictures makes docs/chart-piper.png so).
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include "DocumentTestSupport.h"
#include "graphics/charts/TG_DrawQXChart.h"
#include "graphics/primitives/TG_SymbolLib.h"
#include "support/TestPictureFolder.h"
#include "tables/TG_Record.h"

namespace doctest {
namespace {

struct TSample {
  const char* Name;
  TColorRef Color;                 // red in the low byte
  double Ca, Mg, NaK;              // cation shares
  double HCO3, SO4, Cl;            // anion shares
};

const TSample kSamples[] = {{"W1", 0x0000D0, 0.60, 0.25, 0.15, 0.70, 0.20, 0.10},
                            {"W2", 0xD00000, 0.20, 0.20, 0.60, 0.30, 0.20, 0.50},
                            {"W3", 0x00A000, 0.35, 0.45, 0.20, 0.45, 0.40, 0.15},
                            {"W4", 0x00A0D0, 0.10, 0.15, 0.75, 0.15, 0.15, 0.70},
                            {"W5", 0xC000C0, 0.50, 0.10, 0.40, 0.55, 0.10, 0.35}};

// The three positions of a sample in the Piper world: cation triangle, anion triangle,
// diamond.
std::array<QPointF, 3> Positions(const TSample& s) {
  const QPointF cation(s.Ca * -1.02 + s.NaK * -0.02 + s.Mg * -0.52, s.Mg * 0.866);
  const QPointF anion(s.HCO3 * 0.02 + s.Cl * 1.02 + s.SO4 * 0.52, s.SO4 * 0.866);
  const double a = s.NaK, b = s.SO4 + s.Cl;
  const QPointF diamond(0.5 * a - 0.5 * b, 0.02 + 0.866 * (a + b));
  return {cation, anion, diamond};
}

using ChartPicture = ChartPictureTest;

TEST_F(ChartPicture, PiperSamplesStandAtTheirThreePositions) {
  TGClass_PageParams* page = graphic->GetGraphicPage()->GetPageParams();
  page->SetPageSizeX(2970);
  page->SetPageSizeY(2100);
  auto* e = Add<TGClass_DrawQXChart>(100, 100, 2770, 1900);
  TGClass_QXChart* chart = e->QXChart();
  chart->SetChartType(qxtPiper);
  // Nitrate measured, iron not.
  auto* fe = QuarloDynCast<TGClass_DiagParam>(chart->PiperChart()->Params()->CollectionClassItemByName(QStringLiteral("Fe"), true));
  ASSERT_NE(fe, nullptr);
  fe->SetParameterName(QString());
  TGClass_QXChartTemplate* t = e->QXChartParams()->ChartTemplate();
  t->Contour()->SetWidthHMM(30);
  t->Parameters()->Font()->SetFontSize(12);
  t->Labels()->Font()->SetFontSize(9);
  for (const TSample& s : kSamples) {
    TGClass_QXChartSerie* serie = e->QXChartParams()->Series()->AddSerie(QString::fromLatin1(s.Name));
    serie->Symbol()->SetXWide(60);
    serie->Symbol()->SetYWide(60);
    // A circle of the sample's colour.
    serie->Symbol()->Symbol()->SignOutLine()->SetSolidSingleColor(s.Color);
    serie->PointLabel()->SetDrawLabel(true);
    serie->PointLabel()->Font()->SetFontSize(8);
    TGClass_Record* r = serie->Pictures()->AppendRecord();
    const auto pos = Positions(s);
    const int cols[3][2] = {{0, 1}, {3, 4}, {5, 6}};
    for (int i = 0; i < 3; ++i) {
      r->SetValueReal(cols[i][0], pos[i].x(), 6);
      r->SetValueReal(cols[i][1], pos[i].y(), 6);
    }
    r->SetValue(2, QString::fromLatin1(s.Name));
  }
  e->CalcDraw();

  const QString png = Path(QStringLiteral("chart-piper.png"));
  const QString pdf = Path(QStringLiteral("chart-piper.pdf"));
  graphic->WriteToPNG(png);
  graphic->WriteToPDF(pdf);
  const QImage image(png);
  ASSERT_FALSE(image.isNull());
  KeepPicture(png, QStringLiteral("chart-piper.png"), "QUARLO_CHART_PIPER_PICTURE", TestPictureFolder());

  TWO_System world(0, 1, 1, 0, 0, 0, 1, 1, false, UnFit);
  ASSERT_TRUE(e->CreateChartWorld(world));
  const double toPixels = double(image.width()) / 2970;
  // Inside the symbol's box (60 page units) each sample's colour, and no other sample's.
  const int half = int(25 * toPixels);
  bool magick = !QStandardPaths::findExecutable(QStringLiteral("convert")).isEmpty();
  for (const TSample& s : kSamples)
    for (const QPointF& p : Positions(s)) {
      if (!magick) break;
      const int px = int(std::lround(world.ConWX(p.x()) * toPixels)), py = int(std::lround(world.ConWY(p.y()) * toPixels));
      const QList<std::array<int, 3>> colours = MagickColours(png, px, py, half);
      ASSERT_FALSE(colours.isEmpty()) << "ImageMagick did not answer";
      for (const TSample& other : kSamples) {
        const bool found = std::any_of(colours.begin(), colours.end(), [&](const auto& c) { return NearColour(c, other.Color); });
        EXPECT_EQ(found, &other == &s) << s.Name << " at " << px << "," << py << ": colour of " << other.Name;
      }
    }

  const QString text = PdfTextWithoutSpaces(pdf);
  if (text.isNull()) GTEST_SKIP() << "pdftotext is not installed";
  for (const char* name : {"Ca+Mg", "SO4+NO3", "Cl+SO4+NO3", "W1", "W5"}) EXPECT_TRUE(text.contains(QString::fromLatin1(name))) << name;
  EXPECT_FALSE(text.contains(QStringLiteral("Ca+Fe")));
  if (!magick) GTEST_SKIP() << "ImageMagick is not installed";
}

}  // namespace
}  // namespace doctest
