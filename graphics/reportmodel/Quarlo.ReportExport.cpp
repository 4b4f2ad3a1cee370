/*
 * Turns a laid-out report table into spreadsheet cells or delimited text lines. Both routes
 * collect the column titles first and then add the table's lines. The spreadsheet route works on
 * the adapter's active sheet and returns the next free row, so a caller can pass that row as the
 * next start and stack tables under one title row. Cells are typed by their column's format, and
 * text that does not parse as that type stays text.
 */
#include "graphics/reportmodel/Quarlo.ReportExport.h"

#include "base/FormatSettings.h"
#include "base/NumberText.h"
#include "base/Quarlo.StringLists.h"
#include "base/StoredDates.h"
#include "base/StringList.h"
#include "graphics/primitives/TG_RtfText.h"
#include "graphics/reportmodel/Quarlo.ExcelAdapter.h"
#include "graphics/reportmodel/TG_GraphicDrawReport.h"

void ExportColumnTitles(const TGClass_ReportCols* Cols, TStringList& List) {
  if (!Cols) return;
  for (TGClass_ReportCol* column : Cols->Columns()) {
    const TGClass_ReportColParams* params = column->ColParams();
    QString title = params ? params->ColumnName() : QString();
    if (title.isEmpty()) {
      // Only a heading from FinalTitle can be rich text. In the text macro each "$" becomes a
      // blank before trimming, so "$Depth$" gives "Depth".
      title = params ? params->FinalTitle() : QString();
      if (title.isEmpty())
        title = QString(column->Text()).replace(u'$', u' ').trimmed();
      else if (params->UseRTFColumnTitle())
        title = RTFToPlainText(title, false);
    }
    if (title.isEmpty()) continue;
    // The pair has to go first: replacing the lone carriage return before it would leave the line
    // feed behind.
    title.replace(QLatin1String("\r\n"), QLatin1String(" "));
    title.replace(u'\r', u' ');
    List.Add(title);
  }
}

qint32 ExportReportToSpreadsheet(const TGClass_GraphicDrawReport* Table, const TGClass_ReportCols* Cols,
                                 TExcelAdapter& Adapter, qint32 SheetIndex, qint32 StartRow) {
  if (!Table) return StartRow;
  TStringList titles;
  ExportColumnTitles(Cols, titles);
  return WriteReportTableToSheet(Table, SheetIndex, StartRow, Adapter, titles);
}

qint32 WriteReportTableToSheet(const TGClass_GraphicDrawReport* Table, qint32 SheetIndex, qint32 StartRow,
                               TExcelAdapter& Adapter, const TStringList& Titles) {
  if (!Table) return -1;
  Adapter.SetActiveWorksheet(SheetIndex);
  TSpreadSheetSheet& sheet = Adapter.ActiveSheet();
  qint32 row = StartRow;
  // Any other start row continues an existing sheet, so no titles are written and the row is used
  // as given.
  if (row == 0) {
    for (int i = 0; i < Titles.Count(); ++i) sheet.CreateCell(0, i).SetText(Titles[i]);
    row = 1;
  }
  const QString dateFormat = FormatSettings().ShortDateFormat;
  // the value type and alignment of each position, looked up once
  QList<quint8> formats;
  QList<int> aligns;  // -1: no column default
  for (int k = 0; k < (Table->ColumnDefaults() ? Table->ColumnDefaults()->Count() : 0); ++k) {
    const TGClass_GReportColumnDefault* def = Table->GetColumnDefault(k);
    formats << Table->GetCellFormat(k);
    aligns << (def && def->ColParams() ? int(SpreadsheetHorAlign(def->ColParams()->HorAlign())) : -1);
  }
  for (int l = 0; l < Table->LineCount(); ++l) {
    const TGClass_GReportLine* line = Table->Line(l);
    for (int k = 0; k < line->CellCount(); ++k) {
      const TGClass_GReportCell* source = line->Cell(k);
      const QString text = QString(source->CellText()).replace(u'\r', u'\n');
      TSpreadSheetCell& cell = sheet.CreateCell(row, k);
      // Cells beyond the last column default have no format and are written as text.
      switch (k < formats.size() ? formats[k] : 0) {
        case 2: {
          bool ok = false;
          const double v = TextToFloatValid(text, ok);
          if (!ok) {
            cell.SetText(text);
            break;
          }
          cell.SetFloat(v);
          // The format shows as many decimals as the text: "12,50" becomes "12.50", five
          // characters with the point at index 2, so 5 - 2 - 1 = 2 zeros and "#0.00". Without
          // decimals the format code stays unset.
          const QString dotted = QString(text).replace(u',', u'.').trimmed();
          const qsizetype dot = dotted.indexOf(u'.');
          if (dot >= 0 && dot < dotted.size() - 1)
            cell.FormatCode = QStringLiteral("#0.") + QString(dotted.size() - dot - 1, u'0');
          break;
        }
        case 4: {
          const TDateTime date = LocaleOrderTextToDate(text);
          if (date > 0) {
            cell.SetDateTime(date);
            cell.FormatCode = dateFormat;
          } else {
            cell.SetText(text);
          }
          break;
        }
        default: cell.SetText(text); break;
      }
      // A design with a font decides the alignment, even against the column default.
      const TGClass_GraphicCellDesign* design = source->CellDesign();
      if (design && design->Font())
        cell.HorAlign = SpreadsheetHorAlign(design->Font()->SpecialHorAlign());
      else if (k < aligns.size() && aligns[k] >= 0)
        cell.HorAlign = TSpreadSheetHorAlign(aligns[k]);
    }
    ++row;
  }
  Adapter.ApplyBestFit();
  return row;
}

void ExportReportSeparated(const TGClass_GraphicDrawReport* Table, const TGClass_ReportCols* Cols, TStringList& List,
                           QChar Delimiter) {
  TStringList titles;
  ExportColumnTitles(Cols, titles);
  // Added even without a table, so the list gains at least this line.
  List.Add(JoinNonEmpty(titles, QString(Delimiter)));
  if (Table) Table->GetContentSeparated(List, Delimiter, true);
}
