/*
 * Edits a laid-out report grid in place: removes lines, blanks repeated texts, marks empty columns
 * and appends other reports or page breaks. The grid is stored by column, each with its own list
 * of cells, and a line is the same index in every column. Line operations therefore act on all
 * columns together. The settings come from the report's columns, matched by column number.
 * CheckRemoveLines is the main sequence, and its later steps build on what the earlier ones
 * removed or blanked.
 */
#include "graphics/reportmodel/TG_GReport.h"

#include <QSet>

#include "objectmodel/Quarlo.TypedAccess.h"

namespace {

const TGClass_ReportColParams* ParamsOf(const TGClass_ReportCols* ReportCols, int ACol) {
  const TGClass_ReportCol* column = ReportCols ? ReportCols->Column(ACol) : nullptr;
  return column ? column->ColParams() : nullptr;
}

// A column without parameters counts as invisible, so its text has no say in whether lines are
// empty or equal.
bool ColumnVisible(const TGClass_ReportCols* ReportCols, int ACol) {
  const TGClass_ReportColParams* params = ParamsOf(ReportCols, ACol);
  return params && params->Visible();
}

void RemoveBottomLine(TGClass_GReportCell* Cell) {
  if (Cell) Cell->SetCellType(CellTypeWithoutBottomLine(Cell->CellType()));
}

}  // namespace

// Frees the cell at this index in every column; leaving one column out would put its later cells
// one line off.
void TGClass_GReportColumns::DeleteLine(int ALine) {
  for (int c = 0; c < Count(); ++c) {
    TGClass_GReportCells* cells = Column(c) ? Column(c)->Cells() : nullptr;
    if (!cells) continue;
    cells->AtFree(ALine);
  }
}

TGClass_GReportCells* TGClass_GReport::ColumnCells(int ACol) const {
  TGClass_GReportColumn* column = Columns() ? Columns()->Column(ACol) : nullptr;
  return column ? column->Cells() : nullptr;
}

// Column 0 stands for the whole grid, so the number is right for the other columns only while
// IsSimpleGrid holds.
qint32 TGClass_GReport::LineCount() const {
  const TGClass_GReportCells* cells = ColumnCells(0);
  return cells ? cells->Count() : 0;
}

TGClass_GReportCell* TGClass_GReport::GetCell(int ACol, int ARow) const {
  const TGClass_GReportCells* cells = ColumnCells(ACol);
  return cells ? cells->Cell(ARow) : nullptr;
}

QString TGClass_GReport::GetCellText(int ACol, int ARow) const {
  const TGClass_GReportCell* cell = GetCell(ACol, ARow);
  return cell ? cell->CellText() : QString();
}

bool TGClass_GReport::IsSimpleGrid() const {
  const int lines = LineCount();
  for (int c = 0; c < ColumnCount(); ++c) {
    const TGClass_GReportCells* cells = ColumnCells(c);
    if ((cells ? cells->Count() : 0) != lines) return false;
  }
  return true;
}

// Page breaks and wide bottom lines in column 0 are kept whatever ABegCol is; page breaks in later
// columns count even when the column is invisible. After that only the text of visible columns
// matters, and with no visible column from ABegCol on the line counts as empty.
bool TGClass_GReport::IsEmptyLine(const TGClass_ReportCols* ReportCols, int ALine, int ABegCol) const {
  if (const TGClass_GReportCell* first = GetCell(0, ALine))
    if (first->CellType() == rpct_SimpleBottomWide || first->CellType() == rpct_NewPage) return false;
  for (int c = ABegCol; c < ColumnCount(); ++c) {
    const TGClass_GReportCell* cell = GetCell(c, ALine);
    if (cell && cell->CellType() == rpct_NewPage) return false;
  }
  for (int c = ABegCol; c < ColumnCount(); ++c) {
    if (!ColumnVisible(ReportCols, c)) continue;
    if (!GetCellText(c, ALine).trimmed().isEmpty()) return false;
  }
  return true;
}

void TGClass_GReport::DeleteEmptyLines(const TGClass_ReportCols* ReportCols, int CheckEmptyBegCol) {
  if (ColumnCount() == 0 || LineCount() == 0) return;
  // With columns of different length an index would not mean the same line everywhere, so nothing
  // is deleted then.
  if (CheckEmptyBegCol < 0 || CheckEmptyBegCol > ColumnCount() - 1 || !IsSimpleGrid()) return;
  int line = 0;
  while (line <= LineCount() - 1) {
    // After a deletion the index stays, because the next line has moved up to it.
    if (IsEmptyLine(ReportCols, line, CheckEmptyBegCol))
      Columns()->DeleteLine(line);
    else
      ++line;
  }
}

QString TGClass_GReport::LineKey(const TGClass_ReportCols* ReportCols, int ALine) const {
  QString key;
  for (int c = 0; c < ColumnCount(); ++c)
    if (ColumnVisible(ReportCols, c)) key += GetCellText(c, ALine);
  return key;
}

void TGClass_GReport::CheckRemoveLines(const TGClass_ReportCols* AReportCols, bool ARemoveDuplicateLines,
                                       bool ARemoveEmptyLines, int AEmptyCheckCol, bool ARemoveLinesDistinct) {
  if (ARemoveEmptyLines) DeleteEmptyLines(AReportCols, AEmptyCheckCol);
  // Distinct removal takes precedence over duplicate removal and compares with all earlier lines,
  // while the other branch compares only with the last line kept: keys A, B, A become A, B here
  // but stay A, B, A there.
  if (ARemoveLinesDistinct && ColumnCount() > 0) {
    // Every line whose key an earlier line has is removed: one pass with a set of the keys
    // seen, the same lines as comparing every pair.
    QSet<QString> seen;
    int line = 0;
    while (line <= LineCount() - 1) {
      const QString key = LineKey(AReportCols, line);
      if (seen.contains(key)) {
        Columns()->DeleteLine(line);
      } else {
        seen.insert(key);
        ++line;
      }
    }
  } else if (ARemoveDuplicateLines && ColumnCount() > 0 && LineCount() > 1) {
    QString reference = LineKey(AReportCols, 0);
    int line = 1;
    while (line <= LineCount() - 1) {
      const QString key = LineKey(AReportCols, line);
      if (key != reference) {
        reference = key;
        ++line;
      } else {
        Columns()->DeleteLine(line);
      }
    }
  }
  // Counted after the removals above, since the blanking below runs by line index.
  const int lines = LineCount();
  if (lines > 1 && AReportCols) {
    for (int c = 0; c < AReportCols->ColumnCount(); ++c) {
      const TGClass_ReportColParams* params = ParamsOf(AReportCols, c);
      if (!params || !params->RemoveDuplicateEntrys()) continue;
      QString reference = GetCellText(c, 0);
      // The reference stays through a run of equal texts, so "5", "5", "7", "7" becomes "5", "",
      // "7", "". Removing the bottom line of the cell above lets the run appear as one block.
      for (int j = 1; j < lines; ++j) {
        TGClass_GReportCell* cell = GetCell(c, j);
        const QString text = cell ? cell->CellText() : QString();
        if (text != reference) {
          reference = text;
        } else {
          if (cell) cell->SetCellText(QString());
          if (params->RemoveDuplicateHorLines()) RemoveBottomLine(GetCell(c, j - 1));
        }
      }
    }
  }
  // Blanking repeated texts can leave further lines empty, so they are removed once more, this
  // time over all columns and regardless of ARemoveEmptyLines.
  DeleteEmptyLines(AReportCols, 0);
  if (ARemoveEmptyLines) DeleteEmptyLines(AReportCols, AEmptyCheckCol);

  if (!AReportCols || !AReportCols->DoReportLineFromOtherColumn()) return;
  const auto borrows = [&](int c, int& source) {
    const TGClass_ReportColParams* params = ParamsOf(AReportCols, c);
    if (!params || !params->UseLineFromOtherColumn()) return false;
    source = params->LineFromOtherColumn();
    return true;
  };
  QList<int> order;
  for (int c = 0; c < ColumnCount(); ++c) {
    bool isSource = false;
    for (int d = 0; d < AReportCols->ColumnCount() && !isSource; ++d) {
      int s = 0;
      isSource = borrows(d, s) && s == c;
    }
    // Puts a source ahead of the column that borrows from it, so that its own types are settled
    // first. If column 1 borrows from 2 and 2 from 3, the list grows from 1 to 2, 1 and then to 3,
    // 2, 1.
    if (!order.contains(c) && !isSource) order.append(c);
    int s = 0;
    if (borrows(c, s) && !order.contains(s)) {
      const qsizetype at = order.indexOf(c);
      order.insert(at < 0 ? 0 : at, s);
    }
  }
  for (int d : order) {
    int s = 0;
    // Columns that borrow nothing are in the list only for the order.
    if (d >= AReportCols->ColumnCount() || !borrows(d, s)) continue;
    const TGClass_ReportColParams* params = ParamsOf(AReportCols, d);
    for (int i = 0; i < LineCount(); ++i) {
      const TGClass_GReportCell* source = GetCell(s, i);
      TGClass_GReportCell* own = GetCell(d, i);
      if (source && own && (source->CellType() == rpct_SimpleLeft || source->CellType() == rpct_Line))
        own->SetCellType(source->CellType());
      if (params->RemoveBetweenLines() && i > 0 && own) {
        QString blockText;
        int k = i - 1;
        const TGClass_GReportCell* above = GetCell(d, k);
        const auto open = [](const TGClass_GReportCell* c) {
          return c && (c->CellType() == rpct_SimpleLeft || c->CellType() == rpct_Line);
        };
        if (open(above)) {
          while (above && above->CellText().isEmpty() && open(above) && k > 0) above = GetCell(d, --k);
          blockText = above ? above->CellText() : QString();
        }
        if (!own->CellText().isEmpty() && own->CellText() == blockText) own->SetCellText(QString());
      }
    }
  }
}

// Removes nothing itself but sets IsEmptyColumn. A column with RemoveEmptyColumn set counts as
// empty while its texts are blank or equal to RemoveEmptyColumnString: with "0" as that string,
// "0", "", "0" is empty, and a single "5" ends the search. A grid without lines leaves such a
// column marked empty.
void TGClass_GReport::CheckRemoveColumns(TGClass_ReportCols* ReportCols) {
  if (!ReportCols) return;
  for (int c = 0; c < ReportCols->ColumnCount(); ++c) {
    TGClass_ReportColParams* params = ReportCols->Column(c)->ColParams();
    if (!params) continue;
    params->IsEmptyColumn = !params->Visible();
    if (!params->Visible() || !params->RemoveEmptyColumn()) continue;
    params->IsEmptyColumn = true;
    for (int j = 0; j < LineCount(); ++j) {
      const QString text = GetCellText(c, j).trimmed();
      if (text.isEmpty()) continue;
      if (text.compare(params->RemoveEmptyColumnString(), Qt::CaseInsensitive) != 0) {
        params->IsEmptyColumn = false;
        break;
      }
    }
  }
}

void TGClass_GReport::AddReport(TGClass_GReport* AReport) {
  // Cells are appended column by column, so reports with different column counts are left
  // unmerged.
  if (!AReport || AReport->ColumnCount() != ColumnCount()) return;
  for (int c = 0; c < ColumnCount(); ++c) {
    TGClass_GReportCells* source = AReport->ColumnCells(c);
    TGClass_GReportCells* target = ColumnCells(c);
    if (!source || !target) continue;
    for (int j = 0; j < source->Count(); ++j) {
      TGClass_GReportCell* from = source->Cell(j);
      TGClass_GReportCell* cell = target->AddCell();
      cell->AssignClass(from);
      // The design is assigned separately when AssignClass has left the new cell without one.
      if (from->CellDesign() && !cell->CellDesign()) cell->CellDesignNeeded()->AssignClass(from->CellDesign());
    }
  }
}

// Every column gets a cell so that all stay equally long. The mark goes into column 0, where
// IsEmptyLine looks for it and so keeps the line from being deleted as empty.
void TGClass_GReport::AddNewPage() {
  for (int c = 0; c < ColumnCount(); ++c)
    if (TGClass_GReportCells* cells = ColumnCells(c)) cells->AddCell()->SetCellType(c == 0 ? rpct_NewPage : rpct_Null);
}
