// A histogram, a boxplot, a Stiff chart and a time line of 200 values drawn by the chart element into one layout and
// read back from the document's own PNG (ImageMagick finds the bar colour below the tops of
// the bars at 0.4, 1.0 and 0.6 of the plot height and not above them, and the Stiff fill
// up to the values of its middle row) and PDF (pdftotext finds the axis labels 0 to 10, the titles
// and the dates the time axis computed for its ticks).
// The picture is kept under build/test/pictures/ (and written to
// QUARLO_CHART_STATISTICS_PICTURE when that is set: scripts/pictures makes
// docs/chart-statistics.png so).
#include <QFile>
#include <QImage>

#include "DocumentTestSupport.h"
#include "base/SysFormat.h"
#include "graphics/charts/TG_DrawQXChart.h"
#include "graphics/primitives/TG_Styles.h"
#include "graphics/primitives/TG_SymbolLib.h"
#include "support/TestPictureFolder.h"
#include "tables/TG_Record.h"

namespace doctest {
namespace {

constexpr TColorRef kBarColour = 0xC06000;  // blue-ish, red in the low byte
constexpr TColorRef kStiffColour = 32896;   // the preset olive

void UserAxis(TGClass_ValueAxisParams* A, double AVon, double ABis, double AStep) {
  A->SetUserRange(true);
  A->SetUserVon(AVon);
  A->SetUserBis(ABis);
  A->SetStep(AStep);
  A->SetUseAnzahlHaupt(false);
  A->SetAnzahlTeil(0);
  A->SetDecimals(0);
}

class ChartStatisticsPicture : public ChartPictureTest {
 protected:
  TGClass_DrawQXChart* AddChart(qint32 x, qint32 y, TCTO_DiagrammTyp AType) {
    auto* e = Add<TGClass_DrawQXChart>(x, y, 1300, 900);
    e->QXChart()->SetChartType(AType);
    TGClass_QXChartTemplate* t = e->QXChartParams()->ChartTemplate();
    t->Labels()->Font()->SetFontSize(9);
    t->Parameters()->Font()->SetFontSize(10);
    return e;
  }
};

TEST_F(ChartStatisticsPicture, BarsBoxAndStiffPolygonStandWhereTheirValuesSay) {
  TGClass_PageParams* page = graphic->GetGraphicPage()->GetPageParams();
  page->SetPageSizeX(2970);
  page->SetPageSizeY(2100);

  // Histogram: counts 2, 5 and 3 in classes of width 1, the count axis 0 .. 5.
  TGClass_DrawQXChart* hist = AddChart(100, 100, qxtHistogram);
  TGClass_QXChartHistogram* h = hist->QXChart()->Histogram();
  auto values = TGClass_Table::CreateRoot();
  for (double v : {0.5, 0.5, 1.5, 1.5, 1.5, 1.5, 1.5, 2.5, 2.5, 2.5}) values->AppendRecord()->SetValueReal(0, v, 2);
  h->AddToResultTable(values.get(), 0);
  h->XAxisHistogram()->SetIntervalType(QXHis_Width);
  h->XAxisHistogram()->SetIntervalWidth(1);
  h->XAxisHistogram()->QXChartAxis()->ChartParameter()->SetTitle(QStringLiteral("Nitrate"));
  UserAxis(h->YAxisHistogram()->AxisParams(), 0, 5, 1);
  h->SignOutLine()->SetSolidSingleColor(kBarColour);

  // Boxplot of 1 .. 9 on a value axis 0 .. 10.
  TGClass_DrawQXChart* box = AddChart(1550, 100, qxtBoxplot);
  TGClass_QXChartBoxplot* b = box->QXChart()->Boxplot();
  auto nine = TGClass_Table::CreateRoot();
  for (int i = 1; i <= 9; ++i) nine->AppendRecord()->SetValueReal(0, i, 0);
  b->AddToResultTable(nine.get());
  b->FirstParameter()->SetTitle(QStringLiteral("Chloride"));
  UserAxis(b->YAxisParams(), 0, 10, 1);

  // Stiff: three rows, the X axis 0 .. 10.
  TGClass_DrawQXChart* stiff = AddChart(100, 1100, qxtStiff);
  TGClass_QXChartStiff* st = stiff->QXChart()->StiffChart();
  UserAxis(st->XAxisParams(), 0, 10, 2);
  const double rows[3][2] = {{4, 6}, {8, 2}, {5, 5}};
  for (const auto& r : rows) {
    QList<TGClass_SingleChartParam*> p = st->ChartParamsLists()->AddRow()->SingleChartParams()->Params();
    p[0]->m_Value = r[0];
    p[1]->m_Value = r[1];
  }
  st->PrepareResultTable();
  st->NormiereResultTables();

  // A time line of 200 daily values (a slow wave between 2 and 8) on a value axis 0 .. 10.
  TGClass_DrawQXChart* line = AddChart(1550, 1100, qxtTimeLine);
  TGClass_QXTimeLineChart* tl = line->QXChart()->TimeLineChart();
  TGClass_QXTimeLineSeries* series = line->QXChartParams()->TimeLineDrawSeries()->Series();
  series->MinTimeStamp = 45000;
  series->MaxTimeStamp = 45199;
  TGClass_QXTimeLineSerie* wave = AddItemOf<TGClass_QXTimeLineSerie>(series);
  wave->Graphic()->CurveSignOutLine()->OutLine()->SetColor(kBarColour);
  wave->Graphic()->CurveSignOutLine()->OutLine()->SetWidthHMM(5);
  for (int i = 0; i < 200; ++i) {
    TGClass_Record* r = wave->Pictures()->AppendRecord();
    r->SetValueReal(0, i / 199.0, 6);
    r->SetValueReal(1, (5 + 3 * std::sin(i / 20.0)) / 10, 6);
  }
  tl->LeftYAxis()->SetDrawTicks(true);
  tl->LeftYAxis()->SetTitle(QStringLiteral("Sulfate"));
  UserAxis(tl->LeftYAxis()->AxisParams(), 0, 10, 2);

  for (TGClass_DrawQXChart* e : {hist, box, stiff, line}) e->CalcDraw();
  ASSERT_TRUE(h->Protokoll.isEmpty()) << h->Protokoll.toStdString();
  ASSERT_TRUE(b->CalcDone());

  const QString png = Path(QStringLiteral("chart-statistics.png"));
  const QString pdf = Path(QStringLiteral("chart-statistics.pdf"));
  graphic->WriteToPNG(png);
  graphic->WriteToPDF(pdf);
  const QImage image(png);
  ASSERT_FALSE(image.isNull());
  KeepPicture(png, QStringLiteral("chart-statistics.png"), "QUARLO_CHART_STATISTICS_PICTURE", TestPictureFolder());

  const double toPixels = double(image.width()) / 2970;
  const bool magick = !QStandardPaths::findExecutable(QStringLiteral("convert")).isEmpty();
  // Every pixel of the little square around (x, y) in colour c.
  const auto colourAt = [&](const TWO_System& W, double x, double y, TColorRef c) {
    const int px = int(std::lround(W.ConWX(x) * toPixels)), py = int(std::lround(W.ConWY(y) * toPixels));
    const QList<std::array<int, 3>> colours = MagickColours(png, px, py, 2);
    EXPECT_FALSE(colours.isEmpty()) << "ImageMagick did not answer";
    return !colours.isEmpty() && std::all_of(colours.begin(), colours.end(), [&](const auto& k) { return NearColour(k, c); });
  };
  if (magick) {
    TWO_System world(0, 1, 1, 0, 0, 0, 1, 1, false, UnFit);
    ASSERT_TRUE(hist->CreateChartWorld(world));
    const double tops[] = {0.4, 1.0, 0.6};
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(i);
      const double x = (i + 0.5) / 3;
      // Filled up to its height, nothing of it a little above.
      EXPECT_TRUE(colourAt(world, x, tops[i] - 0.03, kBarColour));
      EXPECT_TRUE(colourAt(world, x, 0.03, kBarColour));
      if (tops[i] < 1) { EXPECT_FALSE(colourAt(world, x, tops[i] + 0.03, kBarColour)); }
    }
    // The middle row reaches 8 to the left and 2 to the right of the centre line.
    TWO_System left(0, 1, 1, 0, 0, 0, 1, 1, false, UnFit), right = left;
    ASSERT_TRUE(stiff->CreateStiffWorld(true, left));
    ASSERT_TRUE(stiff->CreateStiffWorld(false, right));
    EXPECT_TRUE(colourAt(left, 0.27, 0.47, kStiffColour));
    EXPECT_TRUE(colourAt(right, 0.12, 0.47, kStiffColour));
    EXPECT_FALSE(colourAt(right, 0.3, 0.47, kStiffColour));
  }

  const QString exe = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
  if (exe.isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
  QProcess p;
  p.start(exe, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  ASSERT_TRUE(p.waitForFinished(60000));
  const QStringList words = QString::fromUtf8(p.readAllStandardOutput()).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
  for (int i = 0; i <= 10; ++i) EXPECT_TRUE(words.contains(QString::number(i))) << i;
  for (const char* title : {"Nitrate", "Chloride", "Sulfate", "left", "right"}) EXPECT_TRUE(words.contains(QString::fromLatin1(title))) << title;
  // The time line's time axis labels itself: its start, end and every tick not too near the end.
  const QString text = PdfTextWithoutSpaces(pdf);
  TGClass_QXTimeLineAxis* axis = tl->TimeAxis();
  QStringList labels{FormatDateTime(QStringLiteral("DD.MM.YYYY"), axis->StartValue),
                     FormatDateTime(QStringLiteral("DD.MM.YYYY"), axis->EndValue)};
  TWO_System plot(0, 1, 1, 0, 0, 0, 1, 1, false, UnFit);
  ASSERT_TRUE(line->CreateChartWorld(plot));
  for (qint32 k = -1; k <= axis->EndCounter; ++k) {
    QString label;
    const double x = (axis->GetBetterTickDate(k, label) - axis->StartValue) / (axis->EndValue - axis->StartValue);
    if (x > 0 && x < 1 && plot.ConWX(1) - plot.ConWX(x) > 40) labels << label;
  }
  EXPECT_GE(labels.size(), 4);
  for (const QString& label : labels) EXPECT_TRUE(text.contains(label)) << label.toStdString();
  if (!magick) GTEST_SKIP() << "ImageMagick is not installed";
}

}  // namespace
}  // namespace doctest
