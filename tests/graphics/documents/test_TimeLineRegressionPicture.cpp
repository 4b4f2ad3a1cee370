// A time-line regression drawn onto a page: a measured serie with gaps, its linear trend,
// the regression serie with its prediction band, and the result texts, over a time axis;
// read back from the document's own PNG and PDF. No line of the measured serie, the
// regression or the band crosses a gap wider than the break distance (the PNG has none of
// their colours in a gap), and pdftotext finds every result text. The picture is kept
// under build/test/pictures/ (and written to QUARLO_TIME_LINE_REGRESSION_PICTURE when that
// is set: scripts/pictures makes docs/time-line-regression.png so).
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include "DocumentTestSupport.h"
#include "base/Clock.h"
#include "base/SysFormat.h"
#include "graphics/charts/TG_DrawQXChart.h"
#include "graphics/dataseq/TG_TimeLineSeries.h"
#include "graphics/dataseq/TG_ValueAxisParams.h"
#include "graphics/documents/TG_GraphicOutput.h"
#include "graphics/elements/Quarlo.GraphicElementInterfaces.h"
#include "graphics/elements/TG_DrawText.h"
#include "graphics/primitives/TG_Line.h"
#include "support/TestPictureFolder.h"

namespace doctest {
namespace {

TDateTime At(int y, int mo, int d) {
  TDateTime date = 0;
  TryEncodeDate(y, mo, d, date);
  return date;
}

TDateTime Start() { return At(2023, 1, 1); }
constexpr double kYMin = 0, kYMax = 30;
constexpr int kBreakDays = 5;
constexpr TColorRef kMeasured = 0x0000D0;  // red (red in the low byte)
constexpr TColorRef kModel = 0xD00000;     // blue
constexpr TColorRef kBand = 0x00A000;      // green
// The gaps of the measured serie, in days after Start().
const std::pair<double, double> kGaps[] = {{30, 60}, {90, 130}};

// A chart element: the time axis, the left value axis, the series and their lines, drawn
// into one chart world.
class TGClass_RegressionPictureElement : public TGClass_DocElement,
                                         public IQuarloTimeAxisChart,
                                         public IQuarloObjectFrame {
  QUARLO_CLASS(TGClass_RegressionPictureElement, TGClass_DocElement)
  QUARLO_PROPERTIES((Child, 20, Chart, TGClass_QXTimeLineChart), (Child, 21, Series, TGClass_QXTimeLineSeries),
                    (Child, 22, Contour, TGClass_Line), (Child, 23, Grid, TGClass_Line),
                    (Child, 24, MeasuredLine, TGClass_Line), (Child, 25, ModelLine, TGClass_Line),
                    (Child, 26, BandLine, TGClass_Line), (Child, 27, TrendLine, TGClass_Line))
 public:
  bool TimeAxisChart_DataTimes(TDateTime& MinTimeStamp, TDateTime& MaxTimeStamp) override {
    MinTimeStamp = Series()->MinTimeStamp;
    MaxTimeStamp = Series()->MaxTimeStamp;
    return true;
  }
  quint8 TimeAxisChart_Layer() override { return GetBasic()->Layer(); }
  TGClass_Line* TimeAxisChart_ContourLine() override { return Contour(); }
  TGClass_Line* TimeAxisChart_MainDivisionsLine() override { return Grid(); }
  TGClass_Line* TimeAxisChart_HelpDivisionsLine() override { return Grid(); }
  bool TimeAxisChart_PortalEnabled() override { return false; }
  TG_Quarlo* GetDATA_Database() override { return this; }

  TWO_System ChartWorld() const {
    return TWO_System(0, 0, 1, 1, ExtR.Left + 150, ExtR.Bottom - 250, ExtR.Right - 150, ExtR.Top + 100, false, UnFit);
  }

  // The points of a table (x normalised, y in the value range) as lines: a row with break
  // mark 1 ends its curve; with AGapX, a step wider than it ends the curve too.
  void DrawTable(TDeviceContext* DC, TG_Quarlo* ParentClass, const TWO_System& World, TGClass_Line* Line, const TGClass_Table* T,
                 bool normalisedY, double AGapX) {
    if (!T) return;
    const TWO_System chart = ChartWorld();
    const auto y = [&](double v) { return normalisedY ? v : (v - kYMin) / (kYMax - kYMin); };
    for (int i = 1; i < T->RecordCount(); ++i) {
      const TGClass_Record* a = T->GetRecord(i - 1);
      const TGClass_Record* b = T->GetRecord(i);
      if (a->GetValue(4).toInt() == 1) continue;
      if (AGapX > 0 && b->GetValueReal(0) - a->GetValueReal(0) > AGapX) continue;
      Line->DrawWorld(DC, ParentClass, World, TimeAxisChart_Layer(), chart.ConWX(a->GetValueReal(0)),
                      chart.ConWY(y(a->GetValueReal(1))), chart.ConWX(b->GetValueReal(0)),
                      chart.ConWY(y(b->GetValueReal(1))));
    }
  }

  bool CheckDraw(TDeviceContext* DC, TG_Quarlo* ParentClass, const TWO_System& World,
                 const TQL_DrawOptions& DrawOpt) override {
    const TWO_System chart = ChartWorld();
    Contour()->DrawWorld(DC, ParentClass, World, TimeAxisChart_Layer(), chart.ConWX(0), chart.ConWY(0), chart.ConWX(1),
                         chart.ConWY(0));
    Chart()->TimeAxis()->HandleCalcAndDraw(DC, ParentClass, World, chart, DrawOpt, nullptr, {});
    DrawValueAxis(DC, ParentClass, World, DrawOpt);
    TGClass_QXTimeLineSerie* measured = Series()->SerieByNumber(1);
    TGClass_QXTimeLineSerie* model = Series()->SerieByNumber(3);
    DrawTable(DC, ParentClass, World, MeasuredLine(), measured->Pictures(), true, 0);
    DrawTable(DC, ParentClass, World, TrendLine(), measured->CalculatedLines()->Lines().first()->CalcResultPictures(), true, 0);
    DrawTable(DC, ParentClass, World, ModelLine(), model->Pictures(), false, 0);
    for (TGClass_CurveVisualResult* band : model->Regression()->CurveVisualResults()->Results()) {
      DrawTable(DC, ParentClass, World, BandLine(), band->HighBandPics(), false, GapX);
      DrawTable(DC, ParentClass, World, BandLine(), band->LowBandPics(), false, GapX);
    }
    for (TGClass_RegressionTextResult* t : Texts()) {
      TQuarloPtr<TGClass_DrawText> text = TGClass_DrawText::CreateRoot();
      text->PrepareSimpleText(this, TimeAxisChart_Layer(), t->Font());
      text->AlignedTextOutFontAlign(DC, ParentClass, World, DrawOpt, false, chart.ConWX(t->RxPos()),
                                    chart.ConWY(t->RyPos()), t->DisplayText(), false);
    }
    return true;
  }

  // The chart's left value axis as the chart element draws it: its line, a tick and a label
  // at every main division left of the chart, its title turned along it.
  void DrawValueAxis(TDeviceContext* DC, TG_Quarlo* ParentClass, const TWO_System& World, const TQL_DrawOptions& DrawOpt) {
    TGClass_QXTimeLineYAxis* axis = Chart()->LeftYAxis();
    if (!axis || !axis->DrawTicks()) return;
    const TWO_System chart = ChartWorld();
    const qint32 x = chart.ConWX(0);
    Contour()->DrawWorld(DC, ParentClass, World, TimeAxisChart_Layer(), x, chart.ConWY(0), x, chart.ConWY(1));
    // The time axis' font, upright.
    auto labelFont = TGClass_Font::CreateRoot();
    labelFont->AssignClass(Chart()->TimeAxis()->AxisText()->Font());
    labelFont->SetFontAngle(0);
    TQuarloPtr<TGClass_DrawText> text = TGClass_DrawText::CreateRoot();
    text->PrepareSimpleText(this, TimeAxisChart_Layer(), labelFont.get());
    const TWO_System page = TWO_System::CreatePage(GetGraphPageFX(), GetGraphPageFY());
    qint32 lw = 0, lh = 0;
    labelFont->GetTextExtend(page, QStringLiteral("0"), lw, lh);
    LabelsDrawn.clear();
    for (const TAxisMainTick& m : ValueAxisTicks(axis->AxisParams(), TimeLineLeftAxisOptions, nullptr).Main) {
      const qint32 y = chart.ConWY(m.Position);
      Contour()->DrawWorld(DC, ParentClass, World, TimeAxisChart_Layer(), x - 20, y, x, y);
      text->AlignedTextOut(DC, ParentClass, World, DrawOpt, kAlignRightBottom, false, x - 30, y + lh / 2, m.Label, false);
      LabelsDrawn << m.Label;
    }
    if (axis->Title().isEmpty()) return;
    auto titleFont = TGClass_Font::CreateRoot();
    titleFont->AssignClass(labelFont.get());
    titleFont->SetFontAngle(900);
    qint32 tw = 0, th = 0;
    titleFont->GetTextExtend(page, axis->Title(), tw, th);
    TQuarloPtr<TGClass_DrawText> title = TGClass_DrawText::CreateRoot();
    title->PrepareSimpleText(this, TimeAxisChart_Layer(), titleFont.get());
    title->AlignedTextOut(DC, ParentClass, World, DrawOpt, kAlignRightBottom, false, x - 100, chart.ConWY(0.5) + tw / 2,
                          axis->Title(), false);
  }
  // The options with which a time-line chart draws its left axis: left, outer ticks.
  static constexpr Tvap_DrawOptions TimeLineLeftAxisOptions = 25;
  QStringList LabelsDrawn;

  QList<TGClass_RegressionTextResult*> Texts() const {
    QList<TGClass_RegressionTextResult*> all =
        Series()->SerieByNumber(3)->Regression()->RegressionTextResults()->Results();
    all += Series()->SerieByNumber(1)->CalculatedLines()->Lines().first()->RegressionTextResults()->Results();
    return all;
  }
  double GapX = 0;

 protected:
  TGClass_RegressionPictureElement() = default;
};

bool NearColour(const QColor& c, TColorRef ref) {
  return std::abs(c.red() - GetRValue(ref)) < 60 && std::abs(c.green() - GetGValue(ref)) < 60 &&
         std::abs(c.blue() - GetBValue(ref)) < 60;
}

using TimeLineRegressionPicture = PicturePageTest<TGClass_RegressionPictureElement, 60341>;

TEST_F(TimeLineRegressionPicture, GapsStayOpenAndTheTextsAreInThePdf) {
  TGClass_PageParams* page = graphic->GetGraphicPage()->GetPageParams();
  page->SetPageSizeX(2970);
  page->SetPageSizeY(2100);
  auto* e = Add<TGClass_RegressionPictureElement>(100, 100, 2770, 1900);
  e->Grid()->SetColor(0xC8C8C8);
  e->Contour()->SetColor(0);
  e->MeasuredLine()->SetColor(kMeasured);
  e->ModelLine()->SetColor(kModel);
  e->BandLine()->SetColor(kBand);
  e->TrendLine()->SetColor(0x404040);
  for (TGClass_Line* l : {e->MeasuredLine(), e->ModelLine()}) l->SetWidthHMM(30);
  e->Chart()->TimeAxis()->AxisScale()->SetAnzahlTeil(0);
  e->Chart()->TimeAxis()->AxisText()->Font()->SetFontSize(7);
  // The level's value axis: metres from 0 to 30 in steps of 10, as the layout shows them.
  TGClass_QXTimeLineYAxis* valueAxis = e->Chart()->LeftYAxis();
  valueAxis->SetDrawTicks(true);
  valueAxis->SetTitle(QStringLiteral("Water level (m)"));
  TGClass_ValueAxisParams* values = valueAxis->AxisParams();
  values->SetUserRange(true);
  values->SetUserVon(kYMin);
  values->SetUserBis(kYMax);
  values->SetStep(10);
  values->SetDecimals(0);

  TGClass_QXTimeLineSeries* series = e->Series();
  TGClass_QXTimeLineSerie* level = series->AddSerie(qxtlsData, QStringLiteral("level"));
  TGClass_QXTimeLineSerie* rain = series->AddSerie(qxtlsData, QStringLiteral("rain"));
  TGClass_QXTimeLineSerie* model = series->AddSerie(qxtlsRegression, QStringLiteral("model"));
  for (TGClass_QXTimeLineSerie* s : {level, model}) {
    s->Graphic()->SetBreakCurve(true);
    s->Graphic()->SetBreakCurveValue(kBreakDays);
  }
  // Measured every 3 days, except in the gaps.
  for (int d = 0; d <= 180; d += 3) {
    bool inGap = false;
    for (auto [from, to] : kGaps) inGap = inGap || (d > from && d < to);
    if (inGap) continue;
    const double r = 4 + 3 * std::sin(d / 9.0) + (d % 7) * 0.3;
    const double v = 6 + 1.6 * r + 0.01 * d + ((d * 13) % 5 - 2) * 0.35;
    TGClass_Record* a = level->Pictures()->AppendRecord();
    a->SetValueReal(0, Start() + d, 8);
    a->SetValueReal(1, v, 6);
    TGClass_Record* b = rain->Pictures()->AppendRecord();
    b->SetValueReal(0, Start() + d, 8);
    b->SetValueReal(1, r, 6);
  }
  TGClass_QXTimeLineRegression* regression = model->Regression();
  regression->RegressionMasterSource()->SetSourceSeriesName(QStringLiteral("level"));
  regression->RegressionSources()->AddLink(QStringLiteral("rain"));
  regression->CurveVisualResults()->AddResult()->SetLevelValue(0.95);
  const TRegrResTextType types[] = {rrtt_RegressionFormula, rrtt_RSquare, rrtt_FValue, rrtt_TValues,
                                    rrtt_ValStatistics};
  double y = 0.97;
  for (TRegrResTextType t : types) {
    TGClass_RegressionTextResult* r = regression->RegressionTextResults()->AddResult(t);
    r->SetRxPos(0.02);
    r->SetRyPos(y);
    r->Font()->SetFontSize(8);
    y -= 0.05;
  }
  TGClass_QXTimeLineSpecial* trend = level->CalculatedLines()->AddLine(tlsl_TrendLinear);
  trend->SetCalcTimeRange(tlslo_full);
  TGClass_RegressionTextResult* formula = trend->RegressionTextResults()->AddResult(rrtt_FitFormula);
  formula->SetRxPos(0.6);
  formula->SetRyPos(0.1);
  formula->Font()->SetFontSize(8);

  // The layout pass: regression on the dates, the summary range, normalisation, the trend.
  regression->CalcRegression();
  ASSERT_TRUE(regression->RegressionLOG()->Warnings().isEmpty()) << regression->RegressionLOG()->ErrorText().toStdString();
  series->CalculateSummaryStatistic();
  TGClass_QXTimeAxisRange* range = e->Chart()->TimeAxis()->AxisRange();
  for (TGClass_QXTimeLineSerie* s : {level, model}) s->NormiereTimeRange(range, series->MinTimeStamp, series->MaxTimeStamp);
  for (int i = 0; i < level->Pictures()->RecordCount(); ++i) {
    TGClass_Record* r = level->Pictures()->GetRecord(i);
    r->SetValueReal(1, (r->GetValueReal(1) - kYMin) / (kYMax - kYMin), 6);
  }
  level->CalculatedLines()->CalculateTrends(level->Pictures(), 0, 1, false);
  const double scale = range->GetOutHorScale(series->MinTimeStamp, series->MaxTimeStamp);
  ASSERT_GT(scale, 0);
  e->GapX = kBreakDays / scale;

  const QString png = Path(QStringLiteral("time-line-regression.png"));
  const QString pdf = Path(QStringLiteral("time-line-regression.pdf"));
  graphic->WriteToPNG(png);
  graphic->WriteToPDF(pdf);
  const QImage image(png);
  ASSERT_FALSE(image.isNull());
  QDir().mkpath(TestPictureFolder());
  QFile::remove(TestPictureFolder() + QStringLiteral("/time-line-regression.png"));
  QFile::copy(png, TestPictureFolder() + QStringLiteral("/time-line-regression.png"));
  const QString wanted = qEnvironmentVariable("QUARLO_TIME_LINE_REGRESSION_PICTURE");
  if (!wanted.isEmpty()) {
    QFile::remove(wanted);
    EXPECT_TRUE(QFile::copy(png, wanted)) << wanted.toStdString();
  }

  // No line of the measured serie, the model or the band in the middle of a gap; all three
  // drawn beside it.
  const double toPixels = double(image.width()) / 2970;
  const TWO_System chart = e->ChartWorld();
  const auto column = [&](double day) {
    int measured = 0, model = 0, band = 0;
    const int px = int(std::lround(chart.ConWX((Start() + day - range->FinalStart) / scale) * toPixels));
    for (int py = int(chart.ConWY(1) * toPixels); py < int(chart.ConWY(0) * toPixels); ++py) {
      const QColor c = image.pixelColor(px, py);
      measured += NearColour(c, kMeasured);
      model += NearColour(c, kModel);
      band += NearColour(c, kBand);
    }
    return std::array<int, 3>{measured, model, band};
  };
  for (auto [from, to] : kGaps) {
    SCOPED_TRACE(from);
    EXPECT_EQ(column((from + to) / 2), (std::array<int, 3>{0, 0, 0}));
    const auto beside = column(from - 1.5);
    EXPECT_GT(beside[0], 0);
    EXPECT_GT(beside[1], 0);
    EXPECT_GT(beside[2], 0);
  }

  EXPECT_EQ(e->LabelsDrawn, (QStringList{"0", "10", "20", "30"}));
  const QString text = PdfTextWithoutSpaces(pdf);
  if (text.isNull()) GTEST_SKIP() << "pdftotext is not installed";
  EXPECT_TRUE(text.contains(QStringLiteral("Waterlevel(m)"))) << "the value axis' title";
  for (TGClass_RegressionTextResult* t : e->Texts()) {
    QString shown = t->DisplayText();
    ASSERT_FALSE(shown.isEmpty()) << int(t->TextType());
    shown.remove(QRegularExpression(QStringLiteral("\\s")));
    EXPECT_TRUE(text.contains(shown)) << shown.toStdString();
  }
}

}  // namespace
}  // namespace doctest
