/*
 * Turns a column-wise grid report into a list of lines, adds footer lines with statistics,
 * measures lines and header for layout, and exports the cell texts. GenerateFromGReport rebuilds
 * the column defaults first, because width, font and hidden-column lookups read them by column
 * index, and then appends the lines. CalculateSizeOfLine stores a line's size and also sets the
 * page-break and caption flags behind IsDataLine, by which footer grouping, footer statistics and
 * row numbering pick their lines. Both measuring methods borrow the caller's text element and
 * change its font and text settings.
 */
#include "graphics/reportmodel/TG_GraphicDrawReport.h"

#include "base/NumberText.h"
#include "base/Quarlo.StringLists.h"
#include "base/Quarlo.Text.h"
#include "base/StringList.h"
#include "graphics/elements/TG_DrawText.h"
#include "graphics/pages/Quarlo.GraphicInterface.h"
#include "graphics/primitives/World.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableStructure.h"

namespace {

// The alpha levels of the GOST statistic, in the order of the result arrays.
constexpr double kAlphaLevels[6] = {0.85, 0.9, 0.95, 0.975, 0.98, 0.99};

double AlphaEntry(const TAlphaResults& Values, double Alpha) {
  for (int i = 0; i < 6; ++i)
    if (Alpha == kAlphaLevels[i]) return Values[i];
  return 0;
}

// UseConfidenceInterval picks the ResConf_ member of each pair, otherwise the Res_ member is used.
// A count returns at once as a plain integer and ignores Decimals; a line type without a case,
// such as trfoolt_text, gives an empty text.
QString StatisticText(const TGClass_ReportFooterLine& Line, const TSummaryStatisticResults& R) {
  const bool c = Line.UseConfidenceInterval();
  double v = 0;
  switch (Line.FooterLineType()) {
    case trfoolt_count: return QString::number(c ? R.ResConf_Count : R.Res_Count);
    case trfoolt_min: v = c ? R.ResConf_Min : R.Res_Min; break;
    case trfoolt_max: v = c ? R.ResConf_Max : R.Res_Max; break;
    case trfoolt_sum: v = c ? R.ResConf_Sum : R.Res_Sum; break;
    case trfoolt_mean: v = c ? R.ResConf_Mean : R.Res_Mean; break;
    case trfoolt_median: v = c ? R.ResConf_Median : R.Res_Median; break;
    case trfoolt_stddev: v = c ? R.ResConf_StdDev : R.Res_StdDev; break;
    case trfoolt_variance: v = c ? R.ResConf_Variance : R.Res_Variance; break;
    case trfoolt_varianceCoefficient: v = c ? R.ResConf_VarianceCoefficient : R.Res_VarianceCoefficient; break;
    case trfoolt_PAlpha: v = AlphaEntry(c ? R.ResConf_PAlpha : R.Res_PAlpha, Line.Probability_Alpha()); break;
    case trfoolt_CoefficientYg: v = AlphaEntry(c ? R.ResConf_Yg : R.Res_Yg, Line.Probability_Alpha()); break;
    case trfoolt_NumberX: v = AlphaEntry(c ? R.ResConf_GroundX : R.Res_GroundX, Line.Probability_Alpha()); break;
    default: return QString();
  }
  if (Line.Decimals() > 0) return FloatToStrFixed(v, Line.Decimals());
  return FormatNumberDecimals(FloatToStrLocal(v), 0, nfoCutDecimals);
}

// The measuring element takes the font; it keeps its own text measurer.
void PrepareMeasuring(TGClass_DrawText* ACalcText, TG_Quarlo* AOwner, TGClass_Font* AFont) {
  // Read before PrepareSimpleText, because that call sets the font up anew from AFont; without
  // putting it back, measuring would depend on whatever measurer the call leaves behind.
  const TTextMeasurer* measurer = ACalcText->Font() ? ACalcText->Font()->TextMeasurer : nullptr;
  ACalcText->PrepareSimpleText(AOwner, 0, AFont);
  if (measurer) ACalcText->Font()->TextMeasurer = measurer;
}

// Releases the footer calculation of the columns at the end of a scope, also on failure.
struct TFooterCalculation {
  // Not owned; the columns must outlive this object, since the destructor still calls them.
  TGClass_ReportCols* Cols;
  explicit TFooterCalculation(TGClass_ReportCols* ACols) : Cols(ACols) { Cols->PrepareFootersCalculation(); }
  ~TFooterCalculation() { Cols->ReleaseFootersCalculation(); }
};

}  // namespace

void TGClass_GReportColumnDefaults::PrepareColumnWidthDynamic() {
  for (int i = 0; i < Count(); ++i)
    if (TGClass_ReportColParams* params = Default(i)->ColParams()) params->ColumnWidthDynamic = params->ColumnWidth();
}

// Carries over the run-time fields, which are plain members and not declared properties.
// InsertedDynCaption is not among them: the target keeps its own value, and that value decides
// whether RemoveInsertedDynCaptions deletes the line.
void TGClass_GReportLine::AssignRuntime(TG_Quarlo* Source) {
  TG_Quarlo::AssignRuntime(Source);
  if (auto* line = QuarloDynCast<TGClass_GReportLine>(Source)) {
    GraphicLineHeight = line->GraphicLineHeight;
    GraphicLineWidth = line->GraphicLineWidth;
    IsNewPageLine = line->IsNewPageLine;
    IsRepeatDynCaption = line->IsRepeatDynCaption;
    IsDynCaption = line->IsDynCaption;
    IsFooterLine = line->IsFooterLine;
  }
}

// The new line's IsNewPageLine is still false here; CalculateSizeOfLine sets it from the cell
// type, and until then IsDataLine counts the line as data.
void TGClass_GReportLines::AddNewPageCommand() { AddLine()->Cells()->AddCell()->SetCellType(rpct_NewPage); }

TGClass_GReportColumnDefault* TGClass_GraphicDrawReport::GetColumnDefault(int Column) const {
  return ColumnDefaults() ? ColumnDefaults()->Default(Column) : nullptr;
}

// Rebuilds the defaults from the report columns but keeps columns visible that were visible
// before, matched by index. With saved flags {false, true} and three report columns all flagged
// empty, the result is {false, true, true}: only a saved false overrides the new flag, and a
// column without a saved entry keeps what it brings. Null ReportCols leaves the defaults empty.
void TGClass_GraphicDrawReport::RefreshColumnDefaults(TGClass_ReportCols* ReportCols) {
  TGClass_GReportColumnDefaults* defaults = ColumnDefaults();
  QList<bool> saved;
  // The flags must be collected before FreeAll destroys the objects that hold them. A default
  // without parameters counts as not empty.
  for (int i = 0; i < defaults->Count(); ++i) {
    const TGClass_ReportColParams* params = defaults->Default(i)->ColParams();
    saved << (params && params->IsEmptyColumn);
  }
  defaults->FreeAll();
  if (!ReportCols) return;
  for (int i = 0; i < ReportCols->ColumnCount(); ++i) {
    TGClass_ReportCol* column = ReportCols->Column(i);
    TGClass_GReportColumnDefault* def = defaults->AddDefault();
    if (column->ColParams()) def->ColParams()->AssignClass(column->ColParams());
    if (i < saved.size() && !saved[i]) def->ColParams()->IsEmptyColumn = false;
    if (column->Font()) def->Font()->AssignClass(column->Font());
  }
  // A cell of type rpct_SimpleBottomWide spans the whole table, so its stored width has to follow
  // the new column widths.
  const qint32 w = ReportCols->GetSumColWidthDynamic(0);
  for (int l = 0; l < LineCount(); ++l) {
    TGClass_GReportCell* first = Line(l)->Cell(0);
    if (first && first->CellType() == rpct_SimpleBottomWide) first->CellDesignNeeded()->SetCellWide(quint16(w));
  }
}

// Without a source the present header settings stay as they are.
void TGClass_GraphicDrawReport::RefreshHeader(TGClass_GReportHeader* ReportHeader) {
  if (ReportHeader && Header()) Header()->AssignClass(ReportHeader);
}

// Swaps the axes: the grid is addressed by column and then line, while here each line owns its
// cells. Lines are appended to those already present, so a caller who wants a fresh table has to
// empty Lines first. Null GReport still refreshes defaults and header.
void TGClass_GraphicDrawReport::GenerateFromGReport(TGClass_GReport* GReport, TGClass_ReportCols* ReportCols,
                                                    TGClass_GReportHeader* ReportHeader) {
  RefreshColumnDefaults(ReportCols);
  RefreshHeader(ReportHeader);
  if (!GReport) return;
  const qint32 w = ReportCols ? ReportCols->GetSumColWidthDynamic(0) : 0;
  for (int i = 0; i < GReport->LineCount(); ++i) {
    TGClass_GReportCells* cells = Lines()->AddLine()->Cells();
    for (int c = 0; c < GReport->ColumnCount(); ++c) {
      TGClass_GReportCell* source = GReport->GetCell(c, i);
      // Cells of type rpct_Null are padding of the grid and get no counterpart. A page-break line,
      // rpct_NewPage followed by rpct_Null in the other columns, thus shrinks to a single cell.
      if (!source || source->CellType() == rpct_Null) continue;
      TGClass_GReportCell* cell = cells->AddCell();
      cell->AssignClass(source);
      if (source->CellDesign() && !cell->CellDesign()) cell->CellDesignNeeded()->AssignClass(source->CellDesign());
      // Needed again for the new cells, because RefreshColumnDefaults ran before they existed.
      if (cell->CellType() == rpct_SimpleBottomWide) cell->CellDesignNeeded()->SetCellWide(quint16(w));
    }
  }
}

qint32 TGClass_GraphicDrawReport::GetCellWide(int AColumnIndex, const TGClass_GReportCell* ACell) const {
  // A width of 0 means not set. Footer cells rely on this order: after joined columns the cell
  // index no longer equals the column index, so their own width has to win over the column
  // default.
  if (ACell && ACell->CellDesign() && ACell->CellDesign()->CellWide() != 0) return ACell->CellDesign()->CellWide();
  if (const TGClass_GReportColumnDefault* def = GetColumnDefault(AColumnIndex))
    if (def->ColParams()) return def->ColParams()->ColumnWidthDynamic;
  return 400;
}

quint8 TGClass_GraphicDrawReport::GetCellFormat(int AColumnIndex) const {
  const TGClass_GReportColumnDefault* def = GetColumnDefault(AColumnIndex);
  return def && def->ColParams() ? def->ColParams()->CellTextFormat() : 0;
}

TGClass_GReportCell* TGClass_GraphicDrawReport::GetCell(int ACol, int ARow) const {
  const TGClass_GReportLine* line = Line(ARow);
  return line ? line->Cell(ACol) : nullptr;
}

QString TGClass_GraphicDrawReport::GetCellText(int ACol, int ARow) const {
  const TGClass_GReportCell* cell = GetCell(ACol, ARow);
  return cell ? cell->CellText() : QString();
}

// Recomputes size and flags from scratch, so it can be repeated after a width change. The first
// cell decides the kind of line; the height is that of the tallest visible cell and the width the
// sum of the visible cells. IsFooterLine and InsertedDynCaption are left alone, as they cannot be
// derived from the cells. Returns null only for a missing line.
TGClass_GReportLine* TGClass_GraphicDrawReport::CalculateSizeOfLine(int LineIndex, TGClass_DrawText* ACalcText,
                                                                    const TWO_System& World, TDeviceContext& CalcDC,
                                                                    const TIntRect& Margin) {
  TGClass_GReportLine* line = Line(LineIndex);
  if (!line) return nullptr;
  line->GraphicLineHeight = 0;
  line->GraphicLineWidth = 0;
  line->IsNewPageLine = line->IsDynCaption = line->IsRepeatDynCaption = false;
  const TGClass_GReportCell* first = line->Cell(0);
  if (!first) return line;
  // For this type the first cell's text is the line height itself: "250" gives 250, and a text
  // that is no integer gives 0.
  if (first->CellType() == rpct_EmptyLine) {
    bool ok = false;
    const qint32 h = first->CellText().toInt(&ok);
    line->GraphicLineHeight = ok ? h : 0;
    return line;
  }
  if (first->CellType() == rpct_NewPage) {
    line->IsNewPageLine = true;
    return line;
  }
  line->IsDynCaption = first->IsDynCaption();
  line->IsRepeatDynCaption = first->IsRepeatDynCaption();
  for (int i = 0; i < line->CellCount(); ++i) {
    const TGClass_GReportCell* cell = line->Cell(i);
    const TGClass_GReportColumnDefault* def = GetColumnDefault(i);
    const TGClass_ReportColParams* params = def ? def->ColParams() : nullptr;
    if (params && params->IsEmptyColumn) continue;
    const qint32 wc = GetCellWide(i, cell);
    line->GraphicLineWidth += wc;
    const QString text = cell->CellText();
    const bool picture = cell->CellType() == rpct_Picture;
    qint32 m = 0;
    // The minimum height applies only with automatic row height off and only to a cell with
    // content, so a line of empty cells does not grow to it. For a picture, the document name
    // counts as the content.
    if (params && !params->AutoRowHeight()) {
      if (picture ? !cell->CellDocumentName().isEmpty() : !text.isEmpty()) m = params->MinRowHeight();
    }
    qint32 e = 0;
    if (!text.isEmpty()) {
      if (picture) {
        // A picture takes the fixed row height, or without one the cell width, which makes its
        // space square.
        if (!cell->CellDocumentName().isEmpty()) e = m != 0 ? m : wc;
      } else if (ACalcText) {
        // A cell with a design is measured in the design's font, every other one in the font of
        // its column default.
        TGClass_Font* font = cell->CellDesign() ? cell->CellDesign()->Font() : def ? def->Font() : nullptr;
        PrepareMeasuring(ACalcText, this, font);
        // Selected only after PrepareMeasuring, which may change the element's font, and held for
        // this one cell, as the next may use another font.
        TFontSelection selected(*ACalcText->Font(), &World, CalcDC, false, false);
        TGClass_GraphicBasic* basic = ACalcText->GetBasic();
        basic->SetXPos(0);
        // The text wraps inside the margins, and the vertical margins are added back to the height
        // below. A cell 400 wide with margins of 10 on each side wraps at 380; a text height of 90
        // then gives 110, and a minimum of 120 would raise that to 120.
        basic->SetXWide(wc - Margin.Left - Margin.Right);
        ACalcText->OutPutText = text;
        ACalcText->TextParams()->SetWordBreak(true);
        qint32 w = 0, h = 0, widest = 0;
        ACalcText->CalcExtention(CalcDC, World, w, h, widest);
        e = h + Margin.Top + Margin.Bottom;
      }
    }
    e = std::max(e, m);
    line->GraphicLineHeight = std::max(line->GraphicLineHeight, e);
  }
  return line;
}

// The header is as high as its tallest title, measured without word breaks. Both heights stay 0
// when no header is drawn or no measuring element is given; HeaderHeight2 is set only for a
// repeated header.
void TGClass_GraphicDrawReport::CalculateHeaderHeight(TGClass_DrawText* ACalcText, const TWO_System& World,
                                                      TDeviceContext& CalcDC, const TIntRect& Margin) {
  HeaderHeight1 = 0;
  HeaderHeight2 = 0;
  TGClass_GReportHeader* header = Header();
  if (!header || !header->DrawHeader() || !ACalcText) return;
  PrepareMeasuring(ACalcText, this, header->Font());
  // Switches RTF off again on every way out, since the caller's element is also used for plain
  // cell texts.
  struct TResetRTF {
    TGClass_TextParams* Params;
    ~TResetRTF() { Params->SetAsRTF(false); }
  } reset{ACalcText->TextParams()};
  TFontSelection selected(*ACalcText->Font(), &World, CalcDC, false, false);
  const auto measure = [&](const TGClass_ReportColParams* params, const QString& title) {
    ACalcText->TextParams()->SetAsRTF(params && params->UseRTFColumnTitle());
    qint32 w = (params ? params->ColumnWidthDynamic : 400) - Margin.Left - Margin.Right;
    qint32 h = 0;
    ACalcText->CalcTextExtentionNoWordBreak(CalcDC, World, title, w, h);
    HeaderHeight1 = std::max(HeaderHeight1, h + Margin.Top + Margin.Bottom);
  };
  const TGClass_GReportColumnDefaults* defaults = ColumnDefaults();
  const int count = defaults ? defaults->Count() : 0;
  for (int i = 0; i < count; ++i) {
    const TGClass_ReportColParams* params = defaults->Default(i)->ColParams();
    if (!params || params->IsEmptyColumn || params->FinalTitle().isEmpty()) continue;
    measure(params, params->FinalTitle());
  }
  // With no visible title the header still gets the height of one text line, measured with a
  // sample letter and the last column's parameters.
  if (HeaderHeight1 == 0) measure(count > 0 ? defaults->Default(count - 1)->ColParams() : nullptr, QStringLiteral("T"));
  if (header->RepeatHeader()) HeaderHeight2 = HeaderHeight1;
}

// With grouping on and a valid group column, each run of data lines with the same group text gets
// its own set of footer lines; otherwise one set covers the whole report.
void TGClass_GraphicDrawReport::AddFooter(TGClass_ReportFooter* ReportFooter, TGClass_ReportCols* ReportCols,
                                          bool AsFooter) {
  if (!ReportFooter || !ReportCols || !ReportFooter->FooterLines()) return;
  const int footerLines = ReportFooter->FooterLines()->Count();
  const int groupColumn = ReportFooter->GroupColumn();
  if (ReportFooter->GroupRecords() && groupColumn >= 0 && groupColumn <= ReportCols->ColumnCount() - 1) {
    int s = 0, e = 0;
    while (e <= LineCount() - 1) {
      while (s < LineCount() && !Line(s)->IsDataLine()) ++s;
      if (s >= LineCount()) return;
      const QString groupText = GetCellText(groupColumn, s);
      e = s;
      // Extends the group while lines are data lines whose group text is equal or empty. Empty has
      // to count as equal, because the grid report blanks repeated entries: "A", "", "", "B" forms
      // a group of three lines and then a new one.
      while (e < LineCount() - 1) {
        ++e;
        const QString text = GetCellText(groupColumn, e);
        if (!Line(e)->IsDataLine() || (!text.isEmpty() && text != groupText)) {
          --e;
          break;
        }
      }
      AddFooterLines(ReportFooter, ReportCols, AsFooter, s, e);
      s = e = e + footerLines + 1;
    }
  } else {
    AddFooterLines(ReportFooter, ReportCols, AsFooter, 0, LineCount() - 1);
  }
}

// S and E are the first and last line of the range, both inclusive. Values must be collected
// before any footer line is inserted, because inserting shifts the lines that S and E refer to.
void TGClass_GraphicDrawReport::AddFooterLines(TGClass_ReportFooter* ReportFooter, TGClass_ReportCols* ReportCols,
                                               bool AsFooter, int S, int E) {
  TFooterCalculation calculation(ReportCols);
  const QList<TGClass_ReportCol*> columns = ReportCols->Columns();
  if (ReportFooter->HasStatisticLines()) {
    for (int l = S; l <= E; ++l) {
      TGClass_GReportLine* line = Line(l);
      if (!line || !line->IsDataLine()) continue;
      for (int i = 0; i < line->CellCount() && i < columns.size(); ++i) {
        TGClass_ReportCol* column = columns[i];
        if (!column->ColParams() || !column->ColParams()->UseInFooter()) continue;
        bool ok = false;
        // The statistics work on the displayed text, so digits that a cell does not show are not
        // included, and a cell that does not read as a number is left out altogether.
        const double v = TextToFloatValid(line->Cell(i)->CellText(), ok);
        if (!ok) continue;
        // Both lists grow together, so an index into the values also finds the cell; the marking
        // of removed values at the end depends on it.
        column->ColumnValues.append(v);
        column->ColumnValuesCells.append(line->Cell(i));
      }
    }
    for (TGClass_ReportCol* column : columns)
      if (column->ColParams() && column->ColParams()->UseInFooter())
        CalculateSummaryStatistic(column->ColumnValues, *column->SumStatisticResults);
  }
  const qint32 total = ReportCols->GetSumColWidthDynamic(0);
  const QList<TGClass_ReportFooterLine*> footer = ReportFooter->FooterLines()->Lines();
  // Fills one inserted line. A text line is a single cell over the full width; any other line has
  // one label cell for the first CellJoin columns and one cell for each remaining column. With 5
  // columns and CellJoin 2 that makes 1 + 3 = 4 cells, and with CellJoin 0 there is no label.
  const auto fill = [&](TGClass_GReportLine* line, TGClass_ReportFooterLine* def) {
    // Takes the line out of IsDataLine, so it is neither summed by a later footer nor numbered.
    line->IsFooterLine = true;
    TGClass_GReportCells* cells = line->Cells();
    QList<TGClass_GReportCell*> made;
    if (def->FooterLineType() == trfoolt_text) {
      // The quick-view selector fields of the text are replaced by the document the table
      // lies in.
      QString name = def->FooterLineName();
      IQuarloGraphic* graphic = nullptr;
      if (ParentSupports(graphic)) {
        bool had = false;
        name = graphic->QView_ReplaceSelectorContent(name, false, had);
      }
      made << cells->AddDesignCell(total, name);
    } else {
      const int join = def->CellJoin();
      if (join > 0) made << cells->AddDesignCell(ReportCols->GetSumColWidthDynamic(join), def->FooterLineName());
      for (int i = join; i < columns.size(); ++i) {
        TGClass_ReportCol* column = columns[i];
        const TGClass_ReportColParams* params = column->ColParams();
        QString text;
        if (params && params->UseInFooter() && column->SumStatisticResults && !column->SumStatisticResults->HasException)
          text = StatisticText(*def, *column->SumStatisticResults);
        // Added even when the text is empty, so that the following results stay under their
        // columns.
        made << cells->AddDesignCell(params ? params->ColumnWidthDynamic : 0, text);
      }
    }
    for (TGClass_GReportCell* cell : made)
      if (def->Font()) cell->CellDesign()->Font()->AssignClass(def->Font());
  };
  if (AsFooter) {
    // The last line of the range gets a bottom line that sets it off from the footer.
    if (TGClass_GReportLine* last = Line(E))
      for (int i = 0; i < last->CellCount(); ++i)
        last->Cell(i)->SetCellType(CellTypeWithBottomLine(last->Cell(i)->CellType()));
    for (int k = 0; k < footer.size(); ++k)
      fill(QuarloCast<TGClass_GReportLine>(Lines()->InsertClassToCollection(E + k + 1, TGClass_GReportLine::StaticClass())),
           footer[k]);
  } else {
    // Every insertion goes to S and pushes the earlier ones down, so running backwards leaves the
    // first definition on top.
    for (qsizetype k = footer.size() - 1; k >= 0; --k)
      fill(QuarloCast<TGClass_GReportLine>(Lines()->InsertClassToCollection(S, TGClass_GReportLine::StaticClass())),
           footer[k]);
  }
  // Marks the cells whose values the confidence interval removed. One pass is enough however many
  // footer lines use the interval, since the removed values belong to the column and not to the
  // line.
  for (qsizetype k = 0; k < footer.size(); ++k) {
    if (!footer[k]->UseConfidenceInterval()) continue;
    for (TGClass_ReportCol* column : columns) {
      if (!column->SumStatisticResults || !column->ColParams() || !column->ColParams()->UseInFooter()) continue;
      for (qint32 index : column->SumStatisticResults->RemovedConfidenceValues)
        if (index >= 0 && index < column->ColumnValuesCells.size()) column->CalculateCellConfidence(column->ColumnValuesCells[index]);
    }
    break;
  }
}

void TGClass_GraphicDrawReport::RemoveInsertedDynCaptions() {
  // Runs backwards, so that freeing a line does not shift those still to be checked.
  for (int i = LineCount() - 1; i >= 0; --i)
    if (Line(i)->InsertedDynCaption) Lines()->AtFree(i);
}

// Appends copies, and NewLines keeps its own lines. It must not be this report's own list, as
// Count is read again on every pass.
void TGClass_GraphicDrawReport::AddLines(TGClass_GReportLines* NewLines) {
  if (!NewLines) return;
  for (int i = 0; i < NewLines->Count(); ++i) Lines()->AddClassCopyToCollection(NewLines->Line(i));
}

// Each data line advances the counter, with or without the macro; captions and footer lines do
// not. Data, footer, data is numbered 1, 2. The macro text is overwritten, so line order has to be
// final before this runs.
void TGClass_GraphicDrawReport::ParseRowCountMacro() {
  int counter = 1;
  for (int l = 0; l < LineCount(); ++l) {
    TGClass_GReportLine* line = Line(l);
    if (!line->IsDataLine()) continue;
    for (int i = 0; i < line->CellCount(); ++i) {
      TGClass_GReportCell* cell = line->Cell(i);
      cell->SetCellText(ReplaceAllIgnoreCase(cell->CellText(), QStringLiteral("$%ROWNUMBER$"), QString::number(counter)));
    }
    ++counter;
  }
}

void TGClass_GraphicDrawReport::GetContentSeparated(TStringList& List, QChar Delimiter, bool RemoveLineFeeds) const {
  for (int l = 0; l < LineCount(); ++l) {
    const TGClass_GReportLine* line = Line(l);
    QString text;
    for (int i = 0; i < line->CellCount(); ++i) {
      const QString cellText = line->Cell(i)->CellText();
      // A delimiter is written only once the text has content: with ';' the cells "a", "", "b"
      // give "a;;b", while "", "a", "b" give "a;b". A null Delimiter joins the texts directly.
      if (text.isEmpty()) {
        text = cellText;
      } else {
        if (!Delimiter.isNull()) text += Delimiter;
        text += cellText;
      }
    }
    TStringList pieces;
    SplitTextByChar(text, u'\r', pieces, true, true);
    // With RemoveLineFeeds a report line yields at most one entry, its breaks turned into blanks,
    // and none if nothing but blanks is left. Otherwise each piece between carriage returns
    // becomes an entry of its own.
    if (RemoveLineFeeds) {
      QStringList parts;
      for (int i = 0; i < pieces.Count(); ++i) parts << pieces[i];
      QString joined = parts.join(u' ');
      joined.replace(u'\r', u' ');
      joined.replace(u'\n', u' ');
      while (joined.endsWith(u' ')) joined.chop(1);
      if (!joined.isEmpty()) List.Add(joined);
    } else {
      for (int i = 0; i < pieces.Count(); ++i) List.Add(pieces[i]);
    }
  }
}

// Cells go to fields by position: surplus cells are dropped and fields without a cell are not set.
// Every line makes a record, captions and footer lines included.
void TGClass_GraphicDrawReport::GetContentTable(TGClass_Table* ATable) const {
  if (!ATable || !ATable->TableStructure()) return;
  const int fields = ATable->TableStructure()->FieldDefs()->Count();
  for (int l = 0; l < LineCount(); ++l) {
    const TGClass_GReportLine* line = Line(l);
    TGClass_Record* record = ATable->AppendRecord();
    for (int j = 0; j < line->CellCount() && j < fields; ++j) record->SetValue(j, line->Cell(j)->CellText());
  }
}
