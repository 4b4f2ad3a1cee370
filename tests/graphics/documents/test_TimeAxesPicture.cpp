// Three time axes (365 days, 11 years, 60 years) drawn by a chart element into a page, read
// back from the document's own PNG and PDF: pdftotext finds every label the axes computed,
// and the PNG has the grid colour at every computed tick position. The picture is kept
// under build/test/pictures/ (and written to QUARLO_TIME_AXES_PICTURE when that is set:
// scripts/pictures makes docs/time-axes.png so).
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include "DocumentTestSupport.h"
#include "base/Clock.h"
#include "base/SysFormat.h"
#include "graphics/dataseq/TG_TimeAxes.h"
#include "graphics/documents/TG_GraphicOutput.h"
#include "graphics/primitives/TG_Line.h"
#include "support/TestPictureFolder.h"

namespace doctest {
namespace {

TDateTime At(int y, int mo, int d) {
  TDateTime date = 0;
  TryEncodeDate(y, mo, d, date);
  return date;
}

constexpr TColorRef kGridColor = 0xC04000;  // blue-ish, red in the low byte
constexpr int kCharts = 3;

// A chart element holding three time-line charts, one above the other; it hands each axis
// its chart world and the template's lines.
class TGClass_TimeAxesElement : public TGClass_DocElement, public IQuarloTimeAxisChart {
  QUARLO_CLASS(TGClass_TimeAxesElement, TGClass_DocElement)
  QUARLO_PROPERTIES((Child, 20, Chart1, TGClass_QXTimeLineChart), (Child, 21, Chart2, TGClass_QXTimeLineChart),
                    (Child, 22, Chart3, TGClass_QXTimeLineChart), (Child, 23, Contour, TGClass_Line),
                    (Child, 24, Grid, TGClass_Line))
 public:
  TGClass_QXTimeLineChart* Chart(int i) const { return i == 0 ? Chart1() : i == 1 ? Chart2() : Chart3(); }
  bool TimeAxisChart_DataTimes(TDateTime& MinTimeStamp, TDateTime& MaxTimeStamp) override {
    MinTimeStamp = Min[Current];
    MaxTimeStamp = Max[Current];
    return true;
  }
  quint8 TimeAxisChart_Layer() override { return GetBasic()->Layer(); }
  TGClass_Line* TimeAxisChart_ContourLine() override { return Contour(); }
  TGClass_Line* TimeAxisChart_MainDivisionsLine() override { return Grid(); }
  TGClass_Line* TimeAxisChart_HelpDivisionsLine() override { return Grid(); }
  bool TimeAxisChart_PortalEnabled() override { return false; }

  // The chart world of chart i: the unit square over a band of the element, y upwards.
  TWO_System ChartWorld(int i) const {
    const qint32 band = (ExtR.Bottom - ExtR.Top) / kCharts;
    const qint32 top = ExtR.Top + i * band + 100;
    const qint32 bottom = ExtR.Top + (i + 1) * band - 300;
    return TWO_System(0, 0, 1, 1, ExtR.Left + 100, bottom, ExtR.Right - 100, top, false, UnFit);
  }
  bool CheckDraw(TDeviceContext* DrawDC, TG_Quarlo* ParentClass, const TWO_System& World,
                 const TQL_DrawOptions& DrawOpt) override {
    for (Current = 0; Current < kCharts; ++Current) {
      const TWO_System chart = ChartWorld(Current);
      Contour()->DrawWorld(DrawDC, ParentClass, World, TimeAxisChart_Layer(), chart.ConWX(0), chart.ConWY(0),
                           chart.ConWX(1), chart.ConWY(0));
      Chart(Current)->TimeAxis()->HandleCalcAndDraw(DrawDC, ParentClass, World, chart, DrawOpt, nullptr, {});
    }
    Current = 0;
    return true;
  }
  TDateTime Min[kCharts]{}, Max[kCharts]{};
  int Current = 0;

 protected:
  TGClass_TimeAxesElement() = default;
};

using TimeAxesPicture = PicturePageTest<TGClass_TimeAxesElement, 60331>;

TEST_F(TimeAxesPicture, LabelsInThePdfAndGridLinesInThePng) {
  TGClass_PageParams* page = graphic->GetGraphicPage()->GetPageParams();
  page->SetPageSizeX(2970);
  page->SetPageSizeY(2100);
  auto* e = Add<TGClass_TimeAxesElement>(100, 100, 2770, 1900);
  e->Grid()->SetColor(kGridColor);
  e->Contour()->SetColor(0);
  const TDateTime mins[kCharts] = {At(2023, 1, 1), At(2000, 1, 1), At(1960, 1, 1)};
  const TDateTime maxs[kCharts] = {At(2023, 1, 1) + 365, At(2011, 1, 1), At(1960, 1, 1) + 21915};
  for (int i = 0; i < kCharts; ++i) {
    e->Min[i] = mins[i];
    e->Max[i] = maxs[i];
    e->Chart(i)->TimeAxis()->AxisScale()->SetAnzahlTeil(0);
    e->Chart(i)->TimeAxis()->AxisText()->Font()->SetFontSize(7);
  }

  const QString png = Path(QStringLiteral("time-axes.png"));
  const QString pdf = Path(QStringLiteral("time-axes.pdf"));
  graphic->WriteToPNG(png);
  graphic->WriteToPDF(pdf);
  const QImage image(png);
  ASSERT_FALSE(image.isNull());
  QDir().mkpath(TestPictureFolder());
  QFile::remove(TestPictureFolder() + QStringLiteral("/time-axes.png"));
  QFile::copy(png, TestPictureFolder() + QStringLiteral("/time-axes.png"));
  const QString wanted = qEnvironmentVariable("QUARLO_TIME_AXES_PICTURE");
  if (!wanted.isEmpty()) {
    QFile::remove(wanted);
    EXPECT_TRUE(QFile::copy(png, wanted)) << wanted.toStdString();
  }

  const QString text = PdfTextWithoutSpaces(pdf);
  if (text.isNull()) GTEST_SKIP() << "pdftotext is not installed";
  const double toPixels = double(image.width()) / 2970;
  const QColor grid(GetRValue(kGridColor), GetGValue(kGridColor), GetBValue(kGridColor));
  int ticks = 0;
  for (int i = 0; i < kCharts; ++i) {
    SCOPED_TRACE(i);
    TGClass_QXTimeLineAxis* axis = e->Chart(i)->TimeAxis();
    const TWO_System world = e->ChartWorld(i);
    // The labels the axis computed: start, end and every tick inside, as it draws them.
    QStringList labels{FormatDateTime(QStringLiteral("DD.MM.YYYY"), axis->StartValue),
                       FormatDateTime(QStringLiteral("DD.MM.YYYY"), axis->EndValue)};
    const double scale = axis->EndValue - axis->StartValue;
    for (qint32 k = -1; k <= axis->EndCounter; ++k) {
      QString label;
      const double x = (axis->GetBetterTickDate(k, label) - axis->StartValue) / scale;
      if (x <= 0 || x >= 1) continue;
      const int px = int(std::lround(world.ConWX(x) * toPixels));
      const int mid = int(std::lround((world.ConWY(0) + world.ConWY(1)) / 2.0 * toPixels));
      bool found = false;
      for (int dx = -1; dx <= 1 && !found; ++dx) found = image.pixelColor(px + dx, mid) == grid;
      EXPECT_TRUE(found) << "grid line of " << label.toStdString() << " at " << px;
      ++ticks;
      if (world.ConWX(1) - world.ConWX(x) > 40) labels << label;
    }
    for (const QString& label : labels) EXPECT_TRUE(text.contains(label)) << label.toStdString();
  }
  EXPECT_GE(ticks, 20);
  EXPECT_EQ(e->Chart(0)->TimeAxis()->AxisRounder, tar_Month);
  EXPECT_EQ(e->Chart(1)->TimeAxis()->AxisRounder, tar_Year);
  EXPECT_EQ(e->Chart(2)->TimeAxis()->AxisRounder, tar_Years5);
}

}  // namespace
}  // namespace doctest
