/*
 * Holds a workbook in memory as sparse sheets and moves it between xlsx or csv files and the
 * program's tables. A sheet stores only cells that were created, each row sorted by column, and is
 * reached through Cell and CreateCell. For output, ConnectTable appends records at the row counter
 * FRowIndex, ApplyBestFit measures the columns and SaveToFile writes the result. For input,
 * loading replaces the sheets, and SheetToTable derives the field types from the cells and copies
 * the rows. ConnectTable, ApplyBestFit, GetValue and the csv output work on the active sheet, so
 * it has to be chosen first.
 */
#include "graphics/reportmodel/Quarlo.ExcelAdapter.h"

#include <xlsxwriter.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>
#include <cmath>
#include <clocale>
#include <cstdio>
#include <locale.h>

#include "base/EXT_EXC.h"
#include "base/FormatSettings.h"
#include "base/Quarlo.CNumericLocale.h"
#include "base/Quarlo.Shell.h"
#include "base/StringList.h"
#include "base/SysFormat.h"
#include "objectmodel/TG_StringResources.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableDescription.h"
#include "tables/TG_TableStructure.h"

namespace {

// A format code without its quoted texts, escaped characters and bracketed sections (colours,
// conditions, locales); elapsed-time brackets ([h], [mm], [ss]) stay as their letters.
QString FormatCodeLetters(const QString& Code) {
  QString out;
  for (qsizetype i = 0; i < Code.size(); ++i) {
    const QChar c = Code[i];
    if (c == u'"') {
      const qsizetype end = Code.indexOf(u'"', i + 1);
      if (end < 0) break;
      i = end;
    } else if (c == u'\\') {
      ++i;
    } else if (c == u'[') {
      // "[Red]0.00" is reduced to "0.00", while "[h]:mm" becomes "h:mm" and so still counts as a
      // time. A bracket or quote that never closes ends the scan.
      const qsizetype end = Code.indexOf(u']', i + 1);
      if (end < 0) break;
      const QString inner = Code.mid(i + 1, end - i - 1).toLower();
      if (!inner.isEmpty() && (inner[0] == u'h' || inner[0] == u'm' || inner[0] == u's')) out += inner;
      i = end;
    } else {
      out += c.toLower();
    }
  }
  return out;
}

}  // namespace

bool IsDateTimeFormatCode(const QString& Code) {
  // "General" is ruled out by name because its "n" would count as a minute letter in the test
  // below.
  if (Code.isEmpty() || Code.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0) return false;
  const QString letters = FormatCodeLetters(Code);
  for (QChar c : letters)
    if (c == u'd' || c == u'y' || c == u'm' || c == u'h' || c == u's' || c == u'n') return true;
  return false;
}

bool IsTimeFormatCode(const QString& Code) {
  if (!IsDateTimeFormatCode(Code)) return false;
  const QString letters = FormatCodeLetters(Code);
  // "m" alone may mean months, so an hour or second must be present: "mm:ss" is a time, "mmm" is
  // not, and "dd.mm.yyyy hh:mm" is not either because of its day and year.
  return !letters.contains(u'd') && !letters.contains(u'y') && (letters.contains(u'h') || letters.contains(u's'));
}

QString TSpreadSheetCell::AsText() const {
  switch (DataType) {
    case cdtString: return Text;
    case cdtFloat: {
      // Fifteen digits hide binary rounding, so 0.1 + 0.2 reads 0.3. QString::number writes a
      // point in any locale, which is then swapped for the user's separator.
      QString s = QString::number(Value, 'g', 15);
      s.replace(u'.', FormatSettings().DecimalSeparator);
      return s;
    }
    case cdtDateTime: {
      const TFormatSettings& fs = FormatSettings();
      // The fraction is the time of day: 44927 prints as a date, 44927.5 as date and time, 0.5 as
      // a time alone. The value 0 has no fraction and prints as a date.
      const bool withTime = Value != std::floor(Value);
      const bool timeOnly = Value > -1 && Value < 1 && withTime;
      if (timeOnly) return FormatDateTime(fs.LongTimeFormat, Value);
      return FormatDateTime(withTime ? fs.ShortDateFormat + u' ' + fs.LongTimeFormat : fs.ShortDateFormat, Value);
    }
    default: return QString();
  }
}

// --- sheet ------------------------------------------------------------------------------------

const TSpreadSheetCell* TSpreadSheetSheet::Cell(int ARow, int ACol) const {
  if (ARow < 0 || ACol < 0 || ARow >= FRowCount || ACol >= FColumnCount) return nullptr;
  const TRow& row = FRows[size_t(ARow)];
  // Cols holds the row's column numbers in ascending order and Cells the contents at the same
  // positions, so the index found in one serves the other. Use the returned pointer before the
  // next CreateCell, which may move the cells.
  const auto it = std::lower_bound(row.Cols.begin(), row.Cols.end(), ACol);
  if (it == row.Cols.end() || *it != ACol) return nullptr;
  return &row.Cells[size_t(it - row.Cols.begin())];
}

// Returns an existing cell with its contents untouched and adds one only where none is. The
// reference has to be used before the next CreateCell, since an insertion or a longer row list can
// move the cells.
TSpreadSheetCell& TSpreadSheetSheet::CreateCell(int ARow, int ACol) {
  // The limits are checked before anything grows, so a refused cell leaves the sheet unchanged.
  // The message counts from one: row 0, column 2 reads R1C3.
  if (ARow < 0 || ACol < 0 || ARow >= MaxRows || ACol >= MaxColumns)
    throw EQuarloError::CreateResFmt(QX_SpreadsheetNotWritten,
                                     {Caption, QStringLiteral("R%1C%2").arg(ARow + 1).arg(ACol + 1)});
  if (FRows.size() <= size_t(ARow)) FRows.resize(size_t(ARow) + 1);
  TRow& row = FRows[size_t(ARow)];
  // Filling from left to right appends without a search. Otherwise the search gives the place:
  // with Cols 0, 2, 5, column 3 goes in at index 2, before the 5, while column 2 is found and
  // returned.
  size_t at = row.Cols.size();
  if (!row.Cols.empty() && ACol <= row.Cols.back()) {
    at = size_t(std::lower_bound(row.Cols.begin(), row.Cols.end(), ACol) - row.Cols.begin());
    if (row.Cols[at] == ACol) return row.Cells[at];
  }
  // Both lists take their entry at the same index; otherwise Cell would return a neighbour's
  // contents.
  row.Cols.insert(row.Cols.begin() + qsizetype(at), ACol);
  row.Cells.insert(row.Cells.begin() + qsizetype(at), TSpreadSheetCell());
  ++FCellCount;
  if (ARow >= FRowCount) FRowCount = ARow + 1;
  if (ACol >= FColumnCount) FColumnCount = ACol + 1;
  if (FColumnCells.size() <= ACol) FColumnCells.resize(ACol + 1, 0);
  ++FColumnCells[ACol];
  return row.Cells[at];
}

// --- adapter ------------------------------------------------------------------------------------

TExcelAdapter::TExcelAdapter() {
  FSheets.append(TSpreadSheetSheet());
  FSheets[0].Caption = Format(ResStr(QX_SheetCaption), {1});
}

void TExcelAdapter::LoadFromFile(const QString& AFileName) {
  QFile file(AFileName);
  if (!file.open(QIODevice::ReadOnly))
    throw EQuarloError::CreateResFmt(QX_SpreadsheetUnreadable, {AFileName, file.errorString()});
  LoadFromBytes(file.readAll(), AFileName);
}

void TExcelAdapter::LoadFromBytes(const QByteArray& ABytes, const QString& AName) {
  // Read into a local list first: if reading throws or yields no sheet, the present sheets, active
  // index and row counter stay as they were.
  QList<TSpreadSheetSheet> sheets = ReadXlsxWorkbook(ABytes, AName);
  if (sheets.isEmpty()) throw EQuarloError::CreateResFmt(QX_SpreadsheetUnreadable, {AName, QStringLiteral("no sheet")});
  FSheets = std::move(sheets);
  FActive = 0;
  FRowIndex = 0;
}

// Returns the name really written: "Report.xls" comes back as "Report.xlsx". Only ".csv" selects
// the text form; any other extension gets xlsx content.
QString TExcelAdapter::SaveToFile(const QString& AFileName) {
  QString name = AFileName;
  const bool csv = name.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive);
  if (name.endsWith(QLatin1String(".xls"), Qt::CaseInsensitive)) name += u'x';
  // Written beside its place and renamed into it: a failure never leaves half a file.
  const QFileInfo info(name);
  // The temporary file shares the target's folder because rename cannot move a file between file
  // systems.
  QTemporaryFile temp(info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".XXXXXX"));
  if (!temp.open()) throw EQuarloError::CreateResFmt(QX_SpreadsheetNotWritten, {name, temp.errorString()});
  const QString tempName = temp.fileName();
  temp.close();
  if (csv)
    WriteCsv(tempName);
  else
    WriteXlsx(tempName);
  if (std::rename(QFile::encodeName(tempName).constData(), QFile::encodeName(info.absoluteFilePath()).constData()) != 0)
    throw EQuarloError::CreateResFmt(QX_SpreadsheetNotWritten, {name, QString::fromLocal8Bit(std::strerror(errno))});
  // After the rename nothing is left under the temporary name. Until this line the object deletes
  // its file when destroyed, so a throw above leaves no remains.
  temp.setAutoRemove(false);
  // QTemporaryFile creates its file for the owner alone and rename keeps that mode, so reading is
  // opened to others here.
  QFile::setPermissions(info.absoluteFilePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                    QFileDevice::ReadGroup | QFileDevice::ReadOther);
  FLastWritten = info.absoluteFilePath();
  return name;
}

namespace {

// A number format of the system (date and time letters of the locale settings) in the
// spreadsheet's letters: minutes "n" become "m", "ampm" becomes "AM/PM".
QString SpreadsheetFormatCode(const QString& Code) {
  // "hh:nn ampm" becomes "hh:mm AM/PM". Quoted text is copied with its quotes, so an "n" inside it
  // stays; a quote without an end takes the rest of the code along unchanged.
  QString out;
  for (qsizetype i = 0; i < Code.size(); ++i) {
    const QChar c = Code[i];
    if (c == u'"') {
      const qsizetype end = Code.indexOf(u'"', i + 1);
      out += Code.mid(i, end < 0 ? -1 : end - i + 1);
      if (end < 0) break;
      i = end;
    } else if (c == u'n' || c == u'N') {
      out += u'm';
    } else if (Code.mid(i, 4).compare(QLatin1String("ampm"), Qt::CaseInsensitive) == 0) {
      out += QLatin1String("AM/PM");
      i += 3;
    } else {
      out += c;
    }
  }
  return out;
}

// Closes the workbook when WriteXlsx leaves by an exception. The normal path clears Book first,
// because workbook_close frees the workbook and a second call would work on released memory.
struct TWorkbookCloser {
  lxw_workbook* Book;
  ~TWorkbookCloser() {
    if (Book) workbook_close(Book);
  }
};

}  // namespace

void TExcelAdapter::WriteXlsx(const QString& AFileName) const {
  // Declared first and so destroyed last: the scope still holds while the workbook is closed,
  // which is when the library writes the numbers into the file.
  const TCNumericLocaleScope numbers;
  const QByteArray path = QFile::encodeName(AFileName);
  lxw_workbook_options options{};
  options.constant_memory = LXW_FALSE;
  lxw_workbook* book = workbook_new_opt(path.constData(), &options);
  if (!book) throw EQuarloError::CreateResFmt(QX_SpreadsheetNotWritten, {AFileName, QStringLiteral("workbook")});
  TWorkbookCloser closer{book};
  QHash<QString, lxw_format*> formats[4];  // by alignment, then number format
  // Cells with the same alignment and code share one lxw_format, which the workbook owns and
  // frees. A cell with neither gets null, the default look.
  const auto formatOf = [&](const TSpreadSheetCell& c) -> lxw_format* {
    if (c.FormatCode.isEmpty() && c.HorAlign == ssahGeneral) return nullptr;
    QHash<QString, lxw_format*>& byCode = formats[c.HorAlign & 3];
    auto it = byCode.constFind(c.FormatCode);
    if (it != byCode.cend()) return it.value();
    lxw_format* f = workbook_add_format(book);
    if (!c.FormatCode.isEmpty()) format_set_num_format(f, SpreadsheetFormatCode(c.FormatCode).toUtf8().constData());
    switch (c.HorAlign) {
      case ssahLeft: format_set_align(f, LXW_ALIGN_LEFT); break;
      case ssahCenter: format_set_align(f, LXW_ALIGN_CENTER); break;
      case ssahRight: format_set_align(f, LXW_ALIGN_RIGHT); break;
      default: break;
    }
    byCode.insert(c.FormatCode, f);
    return f;
  };
  for (const TSpreadSheetSheet& sheet : FSheets) {
    lxw_worksheet* ws = workbook_add_worksheet(book, sheet.Caption.toUtf8().constData());
    if (!ws) throw EQuarloError::CreateResFmt(QX_SpreadsheetNotWritten, {AFileName, sheet.Caption});
    lxw_error err = LXW_NO_ERROR;
    QByteArray utf8;
    // row by row, each row from the left: the order the library keeps its cells in
    sheet.ForEachCell([&](int row, int col, const TSpreadSheetCell& c) {
      // After the first failure the remaining cells are passed over, and the error is raised once
      // the walk has ended.
      if (err != LXW_NO_ERROR) return;
      lxw_format* f = formatOf(c);
      switch (c.DataType) {
        // The library refuses a string above 32767 characters with an error, which would end the
        // whole export, so a longer text is cut.
        case cdtString:
          // always a text: a cell beginning with "=" is never taken for a formula
          utf8 = c.Text.size() > 32767 ? c.Text.left(32767).toUtf8() : c.Text.toUtf8();
          err = worksheet_write_string(ws, lxw_row_t(row), lxw_col_t(col), utf8.constData(), f);
          break;
        case cdtFloat:
        case cdtDateTime:
          // Infinity and NaN cannot be stored as a number in a sheet; such a cell is left out
          // without an error.
          if (std::isfinite(c.Value)) err = worksheet_write_number(ws, lxw_row_t(row), lxw_col_t(col), c.Value, f);
          break;
        default:
          if (f) err = worksheet_write_blank(ws, lxw_row_t(row), lxw_col_t(col), f);
          break;
      }
    });
    if (err != LXW_NO_ERROR)
      throw EQuarloError::CreateResFmt(QX_SpreadsheetNotWritten, {AFileName, QString::fromUtf8(lxw_strerror(err))});
    // A width of 0 keeps the default, as ApplyBestFit leaves it for a column without cells.
    for (qsizetype c = 0; c < sheet.ColumnWidths.size(); ++c)
      if (sheet.ColumnWidths[c] > 0)
        worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), sheet.ColumnWidths[c], nullptr);
  }
  closer.Book = nullptr;
  // The file is put together only here, so an unwritable path or a full disk shows up in this
  // result and not in the calls above.
  const lxw_error err = workbook_close(book);
  if (err != LXW_NO_ERROR)
    throw EQuarloError::CreateResFmt(QX_SpreadsheetNotWritten, {AFileName, QString::fromUtf8(lxw_strerror(err))});
}

void TExcelAdapter::WriteCsv(const QString& AFileName) const {
  // Only the active sheet is written. Each line covers all columns, with empty fields for missing
  // cells, so the columns stay aligned.
  const TSpreadSheetSheet& sheet = ActiveSheet();
  const QChar sep = FormatSettings().ListSeparator;
  QByteArray out;
  for (int r = 0; r < sheet.RowCount(); ++r) {
    QString line;
    for (int c = 0; c < sheet.ColumnCount(); ++c) {
      if (c > 0) line += sep;
      const TSpreadSheetCell* cell = sheet.Cell(r, c);
      QString text = cell ? cell->AsText() : QString();
      // With ";" as separator, the text 5" pipe; long is written as "5"" pipe; long". Where the
      // separator is a comma, a decimal comma brings the quotes too.
      if (text.contains(sep) || text.contains(u'"') || text.contains(u'\n') || text.contains(u'\r'))
        text = u'"' + QString(text).replace(QLatin1String("\""), QLatin1String("\"\"")) + u'"';
      line += text;
    }
    out += line.toUtf8() + "\r\n";
  }
  QFile file(AFileName);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(out) != out.size() || !file.flush())
    throw EQuarloError::CreateResFmt(QX_SpreadsheetNotWritten, {AFileName, file.errorString()});
}

void TExcelAdapter::SetActiveWorksheet(int AWorkSheetIndex) {
  if (AWorkSheetIndex < 0) AWorkSheetIndex = 0;
  // Sheets up to the index are added: index 3 with one sheet present creates three more, numbered
  // 2 to 4. Appending can move the sheets, so references taken from ActiveSheet earlier must not
  // be used afterwards.
  while (AWorkSheetIndex >= SheetCount()) {
    TSpreadSheetSheet sheet;
    sheet.Caption = Format(ResStr(QX_SheetCaption), {SheetCount() + 1});
    FSheets.append(std::move(sheet));
  }
  FActive = AWorkSheetIndex;
}

void TExcelAdapter::SetActiveWorkSheetCaption(const QString& ACaption) {
  // Excel limits a sheet name to 31 characters and bars the ones replaced below; the library would
  // refuse such a name and WriteXlsx would fail. "Q1/Q2" becomes "Q1 Q2".
  QString caption = ACaption.left(31);
  for (QChar& c : caption)
    if (QStringView(u"/\\[]*?:").contains(c)) c = u' ';
  // A name that another sheet bears, in whatever letter case, or a blank one leaves the old
  // caption in place without an error.
  for (int i = 0; i < SheetCount(); ++i)
    if (i != FActive && FSheets[i].Caption.compare(caption, Qt::CaseInsensitive) == 0) return;
  if (caption.trimmed().isEmpty()) return;
  ActiveSheet().Caption = caption;
}

void TExcelAdapter::ApplyBestFit() {
  TSpreadSheetSheet& sheet = ActiveSheet();
  QList<double> widths(sheet.ColumnCount(), 0);
  const TFormatSettings& fs = FormatSettings();
  const qsizetype dateWidth = fs.ShortDateFormat.size();
  const qsizetype dateTimeWidth = dateWidth + 1 + fs.LongTimeFormat.size();
  sheet.ForEachCell([&](int, int col, const TSpreadSheetCell& c) {
    // the widest line of the text; a number as wide as its shortest form or its format, a
    // date as its format (no text is made for them)
    qsizetype longest = 0;
    switch (c.DataType) {
      case cdtString: {
        qsizetype run = 0;
        for (QChar ch : c.Text) {
          if (ch == u'\n') {
            longest = std::max(longest, run);
            run = 0;
          } else {
            ++run;
          }
        }
        longest = std::max(longest, run);
        break;
      }
      case cdtFloat: {
        // Counts the digits before the point: 1234.5 gives 3 + 1 = 4, and without a format code 6
        // more for decimals, so 10. Magnitudes below 1 count as one digit, which also keeps 0 away
        // from the logarithm.
        const double magnitude = std::fabs(c.Value);
        const qsizetype digits = magnitude < 1 ? 1 : qsizetype(std::log10(magnitude)) + 1;
        longest = std::max(digits + (c.Value < 0 ? 1 : 0), c.FormatCode.size());
        if (c.FormatCode.isEmpty() && c.Value != std::floor(c.Value)) longest += 6;
        break;
      }
      case cdtDateTime: longest = c.Value == std::floor(c.Value) ? dateWidth : dateTimeWidth; break;
      default: break;
    }
    // A tenth and 2 more are added as margin, so 12 characters give 15.2; 255 is the widest column
    // Excel accepts.
    widths[col] = std::max(widths[col], std::min(255.0, double(longest) * 1.1 + 2));
  });
  sheet.ColumnWidths = widths;
}

void TExcelAdapter::ConnectTable(TGClass_Table* ATable, int AHeaderType, const QString& AUnitSystem) {
  if (!ATable || !ATable->TableStructure()) return;
  TGClass_FieldDefs* defs = ATable->TableStructure()->FieldDefs();
  const int fieldCount = defs ? defs->Count() : 0;
  TSpreadSheetSheet& sheet = ActiveSheet();
  // The header is written only while the counter is at the top, so a second table connected
  // afterwards continues below the first without one. Types 2 and 4 add the unit to the short or
  // long name; other values except 0 and 1 give the plain long name.
  if (AHeaderType != 0 && FRowIndex == 0) {
    for (int i = 0; i < fieldCount; ++i) {
      const TGClass_FieldDef* def = defs->Field(i);
      if (!def) continue;
      QString text;
      switch (AHeaderType) {
        case 1: text = def->Field_Name(); break;
        case 2:
          text = def->CheckAddFieldUnit(def->Field_Name(), FieldUnitSystemUnit, AUnitSystem, BuildLocalizeUIString,
                                        gstr_automatic);
          break;
        case 4:
          text = def->CheckAddFieldUnit(def->Field_Long(), FieldUnitSystemUnit, AUnitSystem, BuildLocalizeUIString,
                                        gstr_automatic);
          break;
        default: text = def->Field_Long(); break;
      }
      sheet.CreateCell(0, i).SetText(text);
    }
    ++FRowIndex;
  }
  const TFormatSettings& fs = FormatSettings();
  for (int r = 0; r < ATable->RecordCount(); ++r) {
    const TGClass_Record* record = ATable->GetRecord(r);
    if (!record) continue;
    for (int i = 0; i < fieldCount; ++i) {
      const TGClass_FieldDef* def = defs->Field(i);
      // The column is the field number, so an empty value or missing definition leaves a gap and
      // the later fields do not shift.
      if (!def || record->GetValueEmpty(i)) continue;
      TSpreadSheetCell& cell = sheet.CreateCell(FRowIndex, i);
      switch (def->FieldType()) {
        case quardft_Text:
        case quardft_Memo: cell.SetText(record->GetValue(i)); break;
        case quardft_Int: cell.SetFloat(record->GetValueInt(i)); break;
        case quardft_Double: cell.SetFloat(record->GetValueReal(i)); break;
        case quardft_Date: {
          const TDateTime d = record->GetValueDate(i);
          // Excel does not display negative serial numbers as dates, so days before its zero point
          // go in as finished text.
          if (d < 0)
            cell.SetText(FormatDateTime(fs.ShortDateFormat, d));
          else
            cell.SetDateTime(d);
          cell.FormatCode = fs.ShortDateFormat;
          break;
        }
        case quardft_TimeStamp: {
          const TDateTime d = record->GetValueTimeStamp(i);
          const QString code = fs.ShortDateFormat + u' ' + fs.LongTimeFormat;
          if (d < 0)
            cell.SetText(FormatDateTime(code, d));
          else
            cell.SetDateTime(d);
          cell.FormatCode = code;
          break;
        }
        default: break;
      }
    }
    ++FRowIndex;
  }
}

namespace {

enum TColType : quint8 { ct_Time = 0, ct_Date = 1, ct_DateTime = 2, ct_Text = 3 };
struct TColumn {
  int FColIndex = 0;
  TColType FColType = ct_Text;
};

bool IsValueCell(const TSpreadSheetCell* c) {
  return c && !c->IsEmpty() && (c->DataType == cdtFloat || c->DataType == cdtDateTime);
}

}  // namespace

void TExcelAdapter::SheetToTable(const QString& ASheet, bool AFirstLineHeader, TGClass_Table* ATable) {
  if (!ATable || !ATable->TableStructure()) return;
  // An unknown name leaves the active sheet in use. FActive has to be set here because GetValue,
  // called below for headers and texts, reads the active sheet.
  for (int i = 0; i < SheetCount(); ++i)
    if (FSheets[i].Caption.compare(ASheet, Qt::CaseInsensitive) == 0) {
      FActive = i;
      break;
    }
  const TSpreadSheetSheet& sheet = ActiveSheet();
  TGClass_TableStructure* structure = ATable->TableStructure();
  if (TGClass_TableDescription* desc = structure->Description()) {
    desc->SetTab_Desc(sheet.Caption);
    if (desc->DisplayName_LocalizeStrings()) desc->DisplayName_LocalizeStrings()->SetupNew(sheet.Caption);
  }
  TGClass_FieldDefs* defs = structure->FieldDefs();
  const int h = AFirstLineHeader ? 1 : 0;
  QList<TColumn> columns;
  for (int c = 0; c < sheet.ColumnCount(); ++c) {
    if (!sheet.ColumnExists(c)) continue;
    if (AFirstLineHeader) {
      const TSpreadSheetCell* head = sheet.Cell(0, c);
      if (!head || head->IsEmpty()) continue;
    }
    const TSpreadSheetCell* first = nullptr;
    for (int r = h; r < sheet.RowCount() && !first; ++r) {
      const TSpreadSheetCell* cell = sheet.Cell(r, c);
      if (cell && !cell->IsEmpty()) first = cell;
    }
    if (!first) continue;
    TColumn column{c, ct_Text};
    // The first filled cell decides the kind of column. A time format or a value between 0 and 1
    // makes it a time; otherwise it is a date, widened to date and time once one value has a
    // fraction, as 44927 followed by 44928.25 does.
    if (first->IsDateTimeFormat() && IsValueCell(first)) {
      if (first->IsTimeFormat() || (first->Value > 0 && first->Value < 1)) {
        column.FColType = ct_Time;
      } else {
        column.FColType = ct_Date;
        for (int r = h; r < sheet.RowCount(); ++r) {
          const TSpreadSheetCell* cell = sheet.Cell(r, c);
          if (IsValueCell(cell) && cell->Value - std::floor(cell->Value) > 0) {
            column.FColType = ct_DateTime;
            break;
          }
        }
      }
    }
    columns.append(column);
    // The name counts sheet columns, the field number only those taken over: with column B left
    // out, A and C become Col001 and Col003 but are fields 0 and 1. The copy below therefore
    // relies on these definitions being the table's first.
    const QString name = QStringLiteral("Col%1").arg(c + 1, 3, 10, QLatin1Char('0'));
    const QString longName = AFirstLineHeader ? GetValue(0, c) : name;
    switch (column.FColType) {
      case ct_Time: defs->AddTextFieldDef(name, 5, longName); break;
      case ct_Date: defs->AddDateFieldDef(name, longName); break;
      case ct_DateTime: defs->AddTimeStampFieldDef(name, longName); break;
      default: defs->AddTextFieldDef(name, 255, longName); break;
    }
  }
  for (int r = h; r < sheet.RowCount(); ++r) {
    TGClass_Record* record = ATable->AppendRecord();
    for (qsizetype i = 0; i < columns.size(); ++i) {
      const TColumn& column = columns[i];
      const TSpreadSheetCell* cell = sheet.Cell(r, column.FColIndex);
      const int field = int(i);
      switch (column.FColType) {
        case ct_Time:
          // A text in a time or date column is not converted; its field stays unset.
          if (IsValueCell(cell)) record->SetValueTime(field, cell->Value);
          break;
        case ct_Date:
          if (IsValueCell(cell)) record->SetValueDate(field, cell->Value);
          break;
        case ct_DateTime:
          if (IsValueCell(cell)) record->SetValueTimeStamp(field, cell->Value);
          break;
        default:
          // Plain numbers are passed as values, since GetValue would give them as text with the
          // user's decimal separator.
          if (cell && !cell->IsEmpty() && cell->DataType == cdtFloat && !cell->IsDateTimeFormat() &&
              !cell->IsTimeFormat())
            record->SetValueReal(field, cell->Value);
          else
            record->SetValue(field, GetValue(r, column.FColIndex));
          break;
      }
    }
  }
}

void TExcelAdapter::GetSheets(TStringList& AList) {
  AList.SetCaseSensitive(false);
  AList.SetDuplicates(dupIgnore);
  AList.SetSorted(true);
  // The walk moves FActive along, so the last sheet is the active one afterwards.
  for (int i = 0; i < SheetCount(); ++i) {
    FActive = i;
    AList.Add(FSheets[i].Caption);
  }
}

int TExcelAdapter::FindStrValue(int AColumn, const QString& AValue) const {
  // No row limit is needed because GetValue is empty past the last row. The first blank cell ends
  // the search, so values below a gap are not found, and an empty AValue gives -1.
  for (int r = 0;; ++r) {
    const QString text = GetValue(r, AColumn);
    if (text.isEmpty()) return -1;
    if (text == AValue) return r;
  }
}

QString TExcelAdapter::GetValue(int ARow, int ACol) const {
  const TSpreadSheetCell* cell = ActiveSheet().Cell(ARow, ACol);
  if (!cell || cell->IsEmpty()) return QString();
  return cell->AsText().trimmed();
}

bool TExcelAdapter::CheckShowExcelFile(const QString& AFileName) const {
  if (FLastWritten.isEmpty() || AFileName.isEmpty()) return false;
  const QFileInfo info(AFileName);
  // Only the file SaveToFile wrote last is opened, so its returned name belongs here: after saving
  // "Report.xls" the stored path ends in "Report.xlsx" and the old name does not match.
  if (info.absoluteFilePath() != FLastWritten || !info.isFile()) return false;
  const QString ext = info.suffix().toLower();
  if (ext != QLatin1String("xlsx") && ext != QLatin1String("csv")) return false;
  if (!HasAssociatedProgram(ext)) return false;
  ShellOpen(FLastWritten);
  return true;
}

TSpreadSheetHorAlign SpreadsheetHorAlign(quint8 AAlign) {
  // Any value besides 1 and 2 gives left, never general, so WriteXlsx makes a format for a cell
  // aligned this way even without a number format.
  if (AAlign == 1) return ssahCenter;
  if (AAlign == 2) return ssahRight;
  return ssahLeft;
}
