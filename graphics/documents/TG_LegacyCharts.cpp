// The time-series charts of old graphic documents: the old chart object of a chart element
// converted into the time-line parameters of the chart element (its series with their data
// sources, calculations, aggregations, calculated lines and graphics; the time axis, the two
// value axes and the fonts of the chart template).
#include "base/Ext_math.h"
#include "graphics/charts/TG_DrawQXChart.h"
#include "graphics/charts/TG_QXChart.h"
#include "graphics/charts/TG_QXChartConfigs.h"
#include "graphics/dataseq/TG_TimeAxes.h"
#include "graphics/dataseq/TG_TimeLineCalculatedLines.h"
#include "graphics/dataseq/TG_TimeLineSeries.h"
#include "graphics/dataseq/TG_ValueAxisParams.h"
#include "graphics/documents/TG_LegacyGraphic.h"
#include "graphics/elements/TG_Legend.h"
#include "graphics/primitives/TG_Fonts.h"
#include "graphics/primitives/TG_Line.h"
#include "graphics/primitives/TG_Sign.h"
#include "graphics/primitives/TG_SignOutLine.h"
#include "graphics/primitives/TG_Symbol.h"
#include "legacy/Quarlo.LegacyGraphics.h"
#include "legacy/Quarlo.LegacyLibraries.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_ValueLists.h"

#include <algorithm>
#include <cmath>

namespace {

// The brush styles of the old charts, in their stored order.
enum : quint8 {
  kBrushSolid = 0,
  kBrushClear = 1,
  kBrushHorizontal = 2,
  kBrushVertical = 3,
  kBrushFDiagonal = 4,
  kBrushBDiagonal = 5,
  kBrushCross = 6,
  kBrushDiagCross = 7,
};

// Gives the number that SetBrushSign expects. The two numberings run in different orders, so a
// style can't be passed through: kBrushBDiagonal is stored as 5 but becomes 2, while
// kBrushFDiagonal, stored as 4, becomes 5. A style outside the eight values is drawn solid.
qint32 BrushNumber(quint8 AStyle) {
  switch (AStyle) {
    case kBrushSolid: return 1;
    case kBrushClear: return 0;
    case kBrushHorizontal: return 6;
    case kBrushVertical: return 7;
    case kBrushFDiagonal: return 5;
    case kBrushBDiagonal: return 2;
    case kBrushCross: return 3;
    case kBrushDiagCross: return 4;
    default: return 1;
  }
}

// The symbol number of a series pointer style; 0 for a style that keeps the default.
quint16 PointerSymbol(quint8 AStyle) {
  // The 0 of the default branch is a marker and not a symbol: AssignLegacySeriesPointer tests for
  // it and then leaves the index alone. No style may therefore be mapped to symbol 0.
  switch (AStyle) {
    case psRectangle: return 41;
    case psCircle: return 56;
    case psTriangle: return 68;
    case psDownTriangle: return 69;
    case psCross: return 1;
    case psDiagCross: return 2;
    case psStar: return 3;
    case psDiamond: return 52;
    default: return 0;
  }
}

// The series name: the field up to its first "|".
QString SeriesName(const TCTO_QXBaseSeries& AOld) {
  // "NO3|mg/l" gives "NO3"; a field without a bar is taken whole, and one that starts with a bar
  // gives an empty name.
  const qsizetype bar = AOld.FField.indexOf(u'|');
  return bar < 0 ? AOld.FField : AOld.FField.left(bar);
}

}  // namespace

void AssignLegacyChartPen(const TCTO_QXChartPen& AOld, TGClass_Line& ALine) {
  ALine.SetStyle(AOld.Style);
  ALine.SetColor(qint32(AOld.Color));
  ALine.SetExtendedPen(false);
  // The new width is a single byte. Clamping turns 300 into 255, where a bare cast would wrap it
  // to 44.
  ALine.SetWidth(quint8(std::clamp<qint32>(AOld.Width, 0, 255)));
}

// The old brush has one colour, which goes both to the sign and to the area behind it.
void AssignLegacyChartBrush(const TCTO_QXChartBrush& AOld, TGClass_SignOutLine& ASignOutLine) {
  ASignOutLine.SetBrushSign(BrushNumber(AOld.Style), TColorRef(AOld.Color));
  ASignOutLine.Sign()->Colors()->SetBackColor(qint32(AOld.Color));
}

void AssignLegacyChartFont(const TCTO_QXChartFont& AOld, qint32 AAngle, TGClass_Font& AFont) {
  AFont.SetFontName(AOld.Name);
  AFont.SetFontBold((AOld.Style & fsBold) != 0);
  AFont.SetFontItalic((AOld.Style & fsItalic) != 0);
  AFont.SetFontUnderline((AOld.Style & fsUnderline) != 0);
  AFont.SetFontStrikeOut((AOld.Style & fsStrikeOut) != 0);
  // The old height is in pixels at 96 per inch and negative, the new size in points at 72 per
  // inch. A height of -13 gives 9.75 and is rounded to 10. The clamp below keeps the cast to
  // quint16 in range.
  const double size = std::round(-(double(AOld.Height) * 72.0 / 96.0));
  AFont.SetFontSize(quint16(std::clamp<double>(size, 0, 65535)));
  AFont.SetFontColor(qint32(AOld.Color));
  // The angle is stored in tenths of a degree: 90 becomes 900. Negative angles end at 0.
  AFont.SetFontAngle(quint16(std::clamp<qint32>(AAngle * 10, 0, 65535)));
}

// Fills the symbol of one curve from the old point marker. Brush and pen are optional: without a
// brush the fill colour is 0, without a pen the outline keeps its defaults.
void AssignLegacySeriesPointer(const TCTO_QXSeriesPointer& AOld, TGClass_DataSeqSymbol& ASymbol) {
  if (const quint16 number = PointerSymbol(AOld.Style)) ASymbol.Symbol()->SymbolDefs()->SetIndex(number);
  TGClass_SignOutLine* outline = ASymbol.Symbol()->SignOutLine();
  // The fill is sign 1, the solid one of BrushNumber, whatever style the old brush has; only its
  // colour is taken over.
  outline->SetBrushSign(1, TColorRef(AOld.Brush ? AOld.Brush->Color : 0));
  if (AOld.Pen) AssignLegacyChartPen(*AOld.Pen, *outline->OutLine());
  // One old size unit makes four new ones, so a size of 5 becomes 20. The clamp holds the product
  // inside qint16.
  ASymbol.SetXWide(qint16(std::clamp<qint32>(AOld.HorizSize * 4, -32768, 32767)));
  ASymbol.SetYWide(qint16(std::clamp<qint32>(AOld.VertSize * 4, -32768, 32767)));
}

void AssignLegacyChartYAxis(const TCTO_QXChartAxis& AOld, TGClass_QXTimeLineYAxis& AAxis) {
  AAxis.SetDrawAxis(AOld.Visible);
  AAxis.SetDrawTicks(AOld.Visible);
  AAxis.SetTitle(AOld.Title ? AOld.Title->Caption : QString());
  TGClass_ValueAxisParams* params = AAxis.GetAxisParams();
  if (AOld.Minimum != 0 || AOld.Maximum != 0) {
    params->SetUserVon(AOld.Minimum);
    params->SetUserBis(AOld.Maximum);
  }
  params->SetLogScale(AOld.Logarithmic);
  params->SetAnzahlTeil(0);
}

QString LegacySeriesFormula(const TCTO_QXBaseSeries& AOld) {
  QString f = u'$' + AOld.DatTypDesc + u':' + SeriesName(AOld) + QStringLiteral("@B") +
              QString::number(AOld.UnderLimit, 'f', 2) + u'$';
  if (AOld.Faktor != 1) f += QStringLiteral(" / ") + QString::number(AOld.Faktor, 'f', 4);
  if (AOld.Invert) f += QStringLiteral(" * (-1)");
  return f;
}

void AssignLegacyTimeLineChart(const TQLPG_GRFChartParam& AOld, TGClass_QXChartParams& AParams) {
  // Set before the type check, so an old chart of another class still becomes a time-line chart;
  // its series, axes and template then stay as they are.
  AParams.QXChart()->SetChartType(qxtTimeLine);
  const auto* old = dynamic_cast<const TCTO_QXZeitreihe*>(AOld.GRFChart.get());
  if (!old) return;
  // The list is emptied first so that the positions in made and in the new series list start
  // together; the source ids of the aggregations are counted from made.
  TGClass_QXTimeLineSeries* series = AParams.TimeLineDrawSeries()->Series();
  while (series->Count() > 0) series->AtFree(0);
  // Each new series with the old series' number (to find it by for the calculated lines).
  QList<std::pair<TGClass_QXTimeLineSerie*, qint16>> made;
  // Old series of Typ 3 to 5 are only collected here. They become lines of another series, found
  // by its IdIndex, which may come later in the old list.
  QList<const TCTO_QXBaseSeries*> lines;
  for (int i = 0; old->SeriesList && i < old->SeriesList->Count(); ++i) {
    const auto* s = dynamic_cast<const TCTO_QXBaseSeries*>(old->SeriesList->At(i));
    if (!s) continue;
    if (s->Typ >= 3 && s->Typ <= 5) lines.append(s);
    // Typ 0 is a plain series, 1 a sum and 2 a mean over other series. Everything else makes no
    // new series.
    if (s->Typ < 0 || s->Typ > 2) continue;
    auto* serie = AddItemOf<TGClass_QXTimeLineSerie>(series);
    made.append({serie, s->IdIndex});
    TGClass_QXTimeLineDataSource* source = serie->DataSource();
    source->SetFormula(s->Typ != 0 ? s->DatTypDesc + u':' + SeriesName(*s) : LegacySeriesFormula(*s));
    serie->SetUserCaption(s->Name);
    // "INDEX=12" binds the series to object index 12, and "INDEX=0" selects data source type 1
    // instead. When no number follows the prefix, or the prefix is absent, the source keeps its
    // defaults.
    if (s->InvId.startsWith(QLatin1String("INDEX="))) {
      bool ok = false;
      const qint32 index = s->InvId.mid(6).toInt(&ok);
      if (ok && index != 0)
        source->SetINVObjIndex(quint16(index));
      else if (ok)
        source->SetDataSourceType(1);
    }
    TGClass_QXTimeLineCalculation* calc = serie->Calculation();
    // A calculation by month. Mind the numbering: here 1 is the mean and 2 the sum, while for Typ
    // below 1 is the sum and 2 the mean.
    if (s->Aggregation == 1 || s->Aggregation == 2) {
      calc->SetCalcType(tlca_CStatistic);
      calc->SetTimeRangeType(tiaxrt_months);
      calc->SetStatisticType(s->Aggregation == 1 ? tsm_Mean : tsm_Sum);
    }
    if (s->VertAxis == 1) calc->SetAxisType(tlca_aRight);
    if (s->Typ == 1 || s->Typ == 2) {
      serie->SetSerieType(qxtlsAggregation);
      serie->Aggregation()->SetStatisticType(s->Typ == 1 ? tsm_Sum : tsm_Mean);
    }
    TGClass_QXTimeLineGraphic* graphic = serie->Graphic();
    if (const auto* line = dynamic_cast<const TCTO_QXLineSeries*>(s)) {
      if (line->LinePen) AssignLegacyChartPen(*line->LinePen, *graphic->CurveSignOutLine()->OutLine());
      // A pointer can be visible and still have the style psNothing, so both are tested before
      // symbols are switched on.
      if (line->Pointer && line->Pointer->Visible && line->Pointer->Style != psNothing) {
        graphic->SetDrawSymbols(true);
        AssignLegacySeriesPointer(*line->Pointer, *graphic->Symbol());
      }
    } else if (const auto* bar = dynamic_cast<const TCTO_QXBarSeries*>(s)) {
      graphic->SetDrawCurve(false);
      graphic->SetDrawBar(true);
      if (bar->BarBrush) AssignLegacyChartBrush(*bar->BarBrush, *graphic->BarSignOutLine());
      if (bar->BarPen) AssignLegacyChartPen(*bar->BarPen, *graphic->BarSignOutLine()->OutLine());
    } else if (const auto* area = dynamic_cast<const TCTO_QXAreaSeries*>(s)) {
      if (area->AreaBrush) AssignLegacyChartBrush(*area->AreaBrush, *graphic->CurveSignOutLine());
      if (area->AreaPen) AssignLegacyChartPen(*area->AreaPen, *graphic->CurveSignOutLine()->OutLine());
    }
    // Must follow the class branches above, which switch bars and symbols on. The series draws
    // nothing but stays in the list, where an aggregation can still use it as a source.
    if (!s->ShowInLegend) {
      graphic->SetDrawCurve(false);
      graphic->SetDrawBar(false);
      graphic->SetDrawSymbols(false);
    }
  }
  // The aggregations take the other series whose formula holds theirs.
  for (const auto& [aggregation, number] : made) {
    // A second pass, because the sources of an aggregation may stand behind it in the old list.
    if (aggregation->SerieType() != qxtlsAggregation) continue;
    const QString formula = aggregation->DataSource()->Formula();
    TGClass_IDList* ids = aggregation->Aggregation()->SourceSeries();
    for (qsizetype k = 0; k < made.size(); ++k) {
      TGClass_QXTimeLineSerie* other = made[k].first;
      if (other == aggregation || other->SerieType() == qxtlsAggregation) continue;
      // The ids count from 1, so the first entry of made has id 1.
      if (other->DataSource()->Formula().contains(formula)) ids->AddID(quint32(k + 1));
    }
    // The search text has done its work. Clearing it can't disturb later rounds, since
    // aggregations are not searched as sources.
    aggregation->DataSource()->SetFormula(QString());
  }
  // The calculated lines of the old maximum, mean and minimum series.
  for (const TCTO_QXBaseSeries* s : lines)
    for (const auto& [serie, number] : made) {
      // Each new series with the old number gets the line; without a match the line is dropped.
      if (number != s->IdIndex) continue;
      auto* special = AddItemOf<TGClass_QXTimeLineSpecial>(serie->CalculatedLines());
      special->SetSLineType(s->Typ == 3 ? tlsl_max : s->Typ == 4 ? tlsl_mean : tlsl_min);
      if (const auto* line = dynamic_cast<const TCTO_QXLineSeries*>(s))
        if (line->LinePen) AssignLegacyChartPen(*line->LinePen, *special->Line());
    }
  // The time axis.
  TGClass_QXTimeLineChart* chart = AParams.QXChart()->TimeLineChart();
  if (const TCTO_QXChartAxis* bottom = old->BottomAxis.get()) {
    TGClass_QXTimeLineAxis* axis = chart->GetTimeAxis();
    axis->SetTitle(bottom->Title ? bottom->Title->Caption : QString());
    axis->GetAxisText()->SetDateTimeFormat(bottom->DateTimeFormat);
    if (bottom->LabelsFont) AssignLegacyChartFont(*bottom->LabelsFont, bottom->LabelsAngle, *axis->GetAxisText()->Font());
  }
  TGClass_QXTimeAxisRange* range = chart->GetTimeAxis()->GetAxisRange();
  range->SetStartType(old->DateAutomatic ? tiaxt_auto : tiaxt_absolut);
  range->SetEndType(old->DateAutomatic ? tiaxt_auto : tiaxt_absolut);
  // The dates are written in automatic mode too; the two types above tell whether they apply.
  range->SetStartAbsolute(old->FirstDate);
  range->SetEndAbsolute(old->LastDate);
  chart->GetTimeAxis()->GetAxisScale()->SetAnzahlHaupt(5);
  chart->GetTimeAxis()->GetAxisScale()->SetAnzahlTeil(0);
  // The value axes and the template.
  if (old->LeftAxis) AssignLegacyChartYAxis(*old->LeftAxis, *chart->GetLeftYAxis());
  if (old->RightAxis) AssignLegacyChartYAxis(*old->RightAxis, *chart->GetRightYAxis());
  TGClass_QXChartTemplate* chartTemplate = AParams.ChartTemplate();
  // The template has one label font and one title font, and both come from the left axis. The
  // fonts of the right axis are not carried over.
  if (old->LeftAxis && old->LeftAxis->LabelsFont)
    AssignLegacyChartFont(*old->LeftAxis->LabelsFont, old->LeftAxis->LabelsAngle, *chartTemplate->Labels()->Font());
  if (old->LeftAxis && old->LeftAxis->Title && old->LeftAxis->Title->Font)
    AssignLegacyChartFont(*old->LeftAxis->Title->Font, 0, *chartTemplate->Parameters()->Font());
  // A chart without an old brush counts as opaque; only the clear style makes the background
  // transparent.
  chartTemplate->SetBackGroundOpaque(!old->Brush || old->Brush->Style != kBrushClear);
}
