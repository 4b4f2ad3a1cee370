/*
 * Turns grain-size analyses and a yearly statistic into lines and cells of a drawn report table.
 * Each generator switches the table's header off and then appends its lines, so several calls on
 * one table stack up in call order. The configuration objects supply widths, captions and fonts.
 * The sieve and hydrometer generators close with a page break, even when the analysis type gives
 * them no rows; the other two add none. The year statistic reads its data by fixed field numbers,
 * so its table must have that layout.
 */
#include "graphics/reportmodel/TG_ReportTableGenerators.h"

#include <cmath>

#include "base/FormatSettings.h"
#include "base/NumberText.h"
#include "base/StoredDates.h"
#include "graphics/primitives/TG_Fonts.h"
#include "graphics/primitives/TG_Sign.h"
#include "graphics/primitives/TG_SignOutLine.h"
#include "graphics/reportmodel/TG_GraphicDrawReport.h"
#include "graphics/reportmodel/TG_ReportKinds.h"
#include "measurements/grainsize/TG_GrainConfig.h"
#include "measurements/grainsize/TG_GrainMain.h"
#include "objectmodel/TG_StringResources.h"
#include "objects/TG_QuarloObject.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"

namespace {

void HeaderOff(TGClass_GraphicDrawReport& ATable) {
  if (ATable.Header()) ATable.Header()->SetDrawHeader(false);
}

// A grain-size cell: caption cells with the header font and a copy of the background, value
// cells with the font; centred, BasicCellWide wide.
void GrainCell(TGClass_GReportCells* ACells, qint32 AWide, const QString& AText, const TGClass_Font* AFont,
               const TGClass_GraphicSign* ABackGround) {
  TGClass_GReportCell* cell = ACells->AddDesignCell(AWide, AText);
  TGClass_GraphicCellDesign* design = cell->CellDesign();
  if (AFont && design->Font()) design->Font()->AssignClass(const_cast<TGClass_Font*>(AFont));
  if (ABackGround && design->BackGround() && design->BackGround()->Sign())
    design->BackGround()->Sign()->AssignClass(const_cast<TGClass_GraphicSign*>(ABackGround));
  // Alignment is set after AssignClass, so that the configured font cannot replace it. The
  // const_casts are needed because AssignClass takes a non-const pointer.
  if (design->Font()) design->Font()->SetSpecialHorAlign(1);
}

TGClass_GReportCells* NewLine(TGClass_GraphicDrawReport& ATable) { return ATable.Lines()->AddLine()->Cells(); }

}  // namespace

qint64 ElapsedWholeSeconds(TDateTime AStart, TDateTime AEnd) {
  // Rounding to milliseconds comes first, because a difference of day fractions can fall just
  // short of a whole second: 59999.9999 ms becomes 60000 and gives 60, not 59. The division then
  // cuts off, so 1999 ms gives 1 and -1500 ms gives -1.
  const double ms = std::round((double(AEnd) - double(AStart)) * 86400000.0);
  // NaN or infinity has no integer form and counts as no time elapsed.
  if (!std::isfinite(ms)) return 0;
  return qint64(ms) / 1000;
}

void AddToGrainFReport(TGClass_GraphicDrawReport& ATable, const TGClass_GrainMain& AGrain,
                       const TGClass_ReportGrainConfigF& AConfig, bool AFromPreSieve) {
  HeaderOff(ATable);
  const TTrialType type = AGrain.AnalysisType();
  const TGClass_GrainFilterAnalysis* analysis = AFromPreSieve ? AGrain.PreFilterAnalysis() : AGrain.FilterAnalysis();
  const qint32 w = AConfig.BasicCellWide();
  // A combined trial passes this test and the one in AddToGrainAReport, so it can fill both
  // tables.
  if ((type == an_Filter || type == an_Combined) && analysis) {
    if (AConfig.DrawHeader() == 1) {
      TGClass_GReportCells* cells = NewLine(ATable);
      for (const QString& caption : {AConfig.Row1(), AConfig.Row2(), AConfig.Row3(), AConfig.Row4(), AConfig.Row5()})
        GrainCell(cells, w, caption, AConfig.FontHeader(), AConfig.BackGround());
    }
    const TGClass_GrainFilters* filters = analysis->Filters();
    const int count = filters ? int(filters->ItemCount()) : 0;
    for (int i = 0; i < count; ++i) {
      const TGClass_GrainFilter* f = filters->Filter(i);
      if (!f) continue;
      QString diameter = FloatToStrLocal(f->Diameter());
      // The last row is labelled as smaller than the diameter before it: filters of 2, 1 and 0
      // read 2, 1 and "less than 1". This applies from the third position on.
      if (i == count - 1 && i > 1 && filters->Filter(i - 1))
        diameter = QStringLiteral("< ") + FloatToStrLocal(filters->Filter(i - 1)->Diameter());
      TGClass_GReportCells* cells = NewLine(ATable);
      for (const QString& text : {diameter, FloatToStrLocal(f->Remainder()), FloatToStrFixed(f->RemainderPercent(), 2),
                                  FloatToStrFixed(f->PassPercent(), 2), FloatToStrFixed(f->PassPercentAll(), 2)})
        GrainCell(cells, w, text, AConfig.Font(), nullptr);
    }
  }
  ATable.Lines()->AddNewPageCommand();
  // Marks whichever line is last after the page command, so the two statements must stay together
  // in this order.
  ATable.Line(ATable.LineCount() - 1)->IsNewPageLine = true;
}

void AddToGrainAReport(TGClass_GraphicDrawReport& ATable, const TGClass_GrainMain& AGrain,
                       const TGClass_ReportGrainConfigA& AConfig) {
  HeaderOff(ATable);
  const TTrialType type = AGrain.AnalysisType();
  const TGClass_GrainAlluviumAnalysis* analysis = AGrain.AlluviumAnalysis();
  const qint32 w = AConfig.BasicCellWide();
  if ((type == an_Areometer || type == an_Combined) && analysis) {
    if (AConfig.DrawHeader() == 1) {
      TGClass_GReportCells* cells = NewLine(ATable);
      for (const QString& caption : {AConfig.Row1(), AConfig.Row2(), AConfig.Row3(), AConfig.Row4(), AConfig.Row5(),
                                     AConfig.Row6(), AConfig.Row7(), AConfig.Row8()})
        GrainCell(cells, w, caption, AConfig.FontHeader(), AConfig.BackGround());
    }
    const TGClass_GrainConfAreometer* hydrometer = analysis->Hydrometer();
    // Without a hydrometer the correction is 0 and the third column repeats the reading.
    const double korr = hydrometer ? hydrometer->FullKorr() : 0;
    const TGClass_GrainAreometers* readings = analysis->Readings();
    for (int i = 0; readings && i < int(readings->ItemCount()); ++i) {
      const auto* a = QuarloDynCast<TGClass_GrainAreometer>(readings->At(i));
      if (!a) continue;
      const double ct = TGClass_GrainAlluviumAnalysis::Ct(a->T());
      TGClass_GReportCells* cells = NewLine(ATable);
      // Both corrections start from the raw reading: with R = 20, korr = 0.5 and ct = 0.3 the
      // third column shows 20.5 and the seventh 20.30, not 20.80.
      for (const QString& text :
           {QString::number(ElapsedWholeSeconds(analysis->StartTime(), a->Time())), FloatToStrLocal(a->R()),
            FloatToStrLocal(a->R() + korr), FloatToStrFixed(a->Diameter(), AConfig.Decimals()),
            FloatToStrFixed(a->T(), 2), FloatToStrFixed(ct, 2), FloatToStrFixed(a->R() + ct, 2),
            FloatToStrFixed(a->PassPercentAll(), 2)})
        GrainCell(cells, w, text, AConfig.Font(), nullptr);
    }
  }
  ATable.Lines()->AddNewPageCommand();
  ATable.Line(ATable.LineCount() - 1)->IsNewPageLine = true;
}

void AddToGrainMainReport(TGClass_GraphicDrawReport& ATable, TGClass_GrainMain& AGrain,
                          const TGClass_ReportGrainConfigMain& AConfig, TGClass_QuarloObject& ADummyObject) {
  HeaderOff(ATable);
  // The values are calculated for the configured parameters first, and the resulting text then
  // goes through the translation of ADummyObject.
  const QString text = ADummyObject.TRANSLATE_GeneralData(AGrain.CalculateReportValues(AConfig.Params()), 0, QString(),
                                                          TSVO_TransOpts(0));
  TGClass_GReportCell* cell = NewLine(ATable)->AddDesignCell(qint32(AConfig.Wide()), text);
  TGClass_GraphicCellDesign* design = cell->CellDesign();
  if (design->Font()) {
    if (AConfig.Font()) design->Font()->AssignClass(const_cast<TGClass_Font*>(AConfig.Font()));
    // Set last, so that it holds whatever alignment the configured font has.
    design->Font()->SetTextAlign(0);
  }
}

namespace {

// A year-statistic cell: the configuration's font, then the alignment (0 left, 1 centred).
TGClass_GReportCell* YearCell(TGClass_GReportCells* ACells, qint32 AWide, const QString& AText,
                              const TGClass_ReportYearStatConfig& AConfig, quint8 AHorAlign,
                              TGReportCellType AType = rpct_Simple) {
  TGClass_GReportCell* cell = ACells->AddDesignCell(AWide, AText);
  TGClass_GraphicCellDesign* design = cell->CellDesign();
  if (design->Font()) {
    if (AConfig.Font()) design->Font()->AssignClass(const_cast<TGClass_Font*>(AConfig.Font()));
    design->Font()->SetSpecialHorAlign(AHorAlign);
  }
  cell->SetCellType(AType);
  return cell;
}

// A number field: empty for an empty text, else with ADecimals and ".".
QString NumberText(const TGClass_Record& ARecord, int AField, int ADecimals) {
  // The text is tested because GetValueReal returns a number in any case, and a month without data
  // would then show a figure.
  if (ARecord.GetValue(AField).isEmpty()) return {};
  return FloatToStrFixedDot(ARecord.GetValueReal(AField), ADecimals);
}

// A date field: empty stays empty, a text with a lowercase "x" stands as it is, else the
// day number as the locale's short date.
QString DateText(const TGClass_Record& ARecord, int AField) {
  const QString text = ARecord.GetValue(AField);
  if (text.isEmpty() || text.contains(u'x')) return text;
  return FormatDateValue(TDateTime(ARecord.GetValueReal(AField)), FormatSettings().ShortDateFormat);
}

}  // namespace

void GenerateFromReportYearStat(TGClass_GraphicDrawReport& ATable, const TGClass_Table& ADataTable,
                                const TGClass_ReportYearStat& AYearStat) {
  HeaderOff(ATable);
  const TGClass_ReportYearStatConfig* config = AYearStat.Config();
  if (!config) return;
  const qint32 w = config->BasicCellWide();
  const int decimals = config->Decimals();
  // A start month outside 1 to 12 falls back to January, which keeps the month name index below in
  // range.
  const int start = AYearStat.StartMonth() >= 1 && AYearStat.StartMonth() <= 12 ? AYearStat.StartMonth() : 1;
  const bool maxFirst = config->SwitchMinMax();
  for (int r = 0; r < ADataTable.RecordCount(); ++r) {
    const TGClass_Record* record = ADataTable.GetRecord(r);
    if (!record) continue;
    TGClass_GReportCells* months = NewLine(ATable);
    YearCell(months, w, ResStr(3496), *config, 0);
    for (int k = 1; k <= 12; ++k) {
      int month = start + k - 1;
      // Wraps into the next year: a start of 11 gives 11, 12, then 13 - 12 = 1, and ends with 22 -
      // 12 = 10.
      if (month > 12) month -= 12;
      YearCell(months, w, FormatSettings().ShortMonthNames[size_t(month - 1)], *config, 0);
    }
    TGClass_GReportCells* values = NewLine(ATable);
    YearCell(values, w, record->GetValue(0), *config, 0, rpct_SimpleLeft);
    // Field k goes under the k-th heading without any shift, so the data table must already list
    // the months from the start month on.
    for (int k = 1; k <= 12; ++k) YearCell(values, w, NumberText(*record, k, decimals), *config, 0);
    // The extremes in their order: (caption, value field, date field).
    struct TExtreme {
      QString Caption;
      int Value, Date;
    };
    // Each caption is tied to its value and date field here, and both loops below run over the
    // same pair, so SwitchMinMax swaps headings and figures together.
    const TExtreme low{config->MinCaption(), 16, 17}, high{config->MaxCaption(), 18, 19};
    const TExtreme first = maxFirst ? high : low, second = maxFirst ? low : high;
    TGClass_GReportCells* captions = NewLine(ATable);
    // This line and the results line are as wide as the two above: 1 + 3 * 2 + 2 * (1 + 2) = 13
    // basic widths, against 13 single cells. A width changed in one must be changed in the other
    // to keep the columns aligned.
    YearCell(captions, w, QString(), *config, 0, rpct_SimpleLeft);
    for (const QString& caption : {config->Half1Caption(), config->Half2Caption(), ResStr(3496)})
      YearCell(captions, 2 * w, caption, *config, 1);
    for (const TExtreme& e : {first, second}) {
      YearCell(captions, w, e.Caption, *config, 1);
      YearCell(captions, 2 * w, ResStr(1944), *config, 1);
    }
    TGClass_GReportCells* results = NewLine(ATable);
    YearCell(results, w, QString(), *config, 0);
    for (int field : {13, 14, 15}) YearCell(results, 2 * w, NumberText(*record, field, decimals), *config, 1);
    for (const TExtreme& e : {first, second}) {
      YearCell(results, w, NumberText(*record, e.Value, decimals), *config, 0);
      YearCell(results, 2 * w, DateText(*record, e.Date), *config, 1);
    }
  }
}
