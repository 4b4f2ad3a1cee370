/*
 * Holds a grid of cells with merges and column widths, and turns it into an XLSX, XLS, XML, HTML
 * or separated text export. WriteGridSheet picks the builder for the format, gets the whole result
 * as bytes and only then writes the target file. The builders take the sheet as const and read it
 * cell by cell. Both workbook builders pass each cell through WorkbookKind and NumberFormat, so
 * they agree on dates and number formats. XLSX goes through libxlsxwriter and a temporary file,
 * while XLS is built here as BIFF records that CompoundFile wraps.
 */
#include "gui/grid/QuarloGridSheet.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>
#include <QXmlStreamWriter>
#include <clocale>
#include <cmath>
#include <locale.h>
#include <xlsxwriter.h>

#include "base/EXT_EXC.h"
#include "base/Quarlo.CNumericLocale.h"
#include "base/Quarlo.FileWriter.h"

// --- the sheet ------------------------------------------------------------------------------

TSheetCell& TGridSheet::Cell(int ARow, int AColumn) {
  // Negative positions are refused here because the loops below only grow the sheet: Cell(3, 2) on
  // an empty sheet makes four rows, but only row 3 gets cells.
  if (ARow < 0 || AColumn < 0) throw EQuarloError::CreateStr(QStringLiteral("A sheet cell needs a row and a column of 0 or more."));
  while (FRows.size() <= ARow) FRows.append(QList<TSheetCell>());
  // Each row has its own length. The returned reference points into the list, so a later call that
  // adds cells can leave it dangling; use it before asking for the next cell.
  QList<TSheetCell>& row = FRows[ARow];
  while (row.size() <= AColumn) row.append(TSheetCell());
  return row[AColumn];
}

// Reads without growing the sheet: a position past the end of its own row gives nullptr, even
// where other rows are longer.
const TSheetCell* TGridSheet::CellAt(int ARow, int AColumn) const {
  if (ARow < 0 || ARow >= FRows.size() || AColumn < 0 || AColumn >= FRows[ARow].size()) return nullptr;
  return &FRows[ARow][AColumn];
}

// Number and Decimals keep their earlier values; the kind Text makes the writers use the text
// instead.
void TGridSheet::SetText(int ARow, int AColumn, const QString& AText, bool AHeader) {
  TSheetCell& cell = Cell(ARow, AColumn);
  cell.Kind = TSheetCellKind::Text;
  cell.Text = AText;
  cell.Header = AHeader;
}

// The width of the longest row, as rows may differ in length; 0 for a sheet without rows.
int TGridSheet::ColumnCount() const {
  int n = 0;
  for (const QList<TSheetCell>& row : FRows) n = qMax(n, int(row.size()));
  return n;
}

// Shifts cells, widths and merges together, since all three refer to columns by index. Rows that
// end before AColumn stay as they are, because they have nothing to shift.
void TGridSheet::InsertColumn(int AColumn) {
  for (QList<TSheetCell>& row : FRows)
    if (!row.isEmpty() && AColumn <= row.size()) row.insert(AColumn, TSheetCell());
  // The shifted widths go into a new map: raising keys in place could overwrite the width of the
  // next column. The inserted column itself gets no width.
  QMap<int, double> widths;
  for (auto it = ColumnWidths.cbegin(); it != ColumnWidths.cend(); ++it) widths.insert(it.key() >= AColumn ? it.key() + 1 : it.key(), it.value());
  ColumnWidths = widths;
  // First and last column move independently, so a merge around the new column widens. Inserting
  // at 2 turns 1..3 into 1..4, moves 2..3 to 3..4 and leaves 0..1 alone.
  for (TSheetMerge& m : Merges) {
    if (m.FirstColumn >= AColumn) ++m.FirstColumn;
    if (m.LastColumn >= AColumn) ++m.LastColumn;
  }
}

namespace {

// Workbooks count days from 1.1.1900 = 1 and hold the non-existent 29.2.1900 as 60; the
// system's dates count from 30.12.1899 = 0. Dates before 1.1.1900 have no workbook number.
bool WorkbookDateNumber(double ADate, double& ANumber) {
  // Written as a negated comparison so that NaN, which fails every comparison, is refused as well.
  if (!(ADate >= 2)) return false;
  // Below 61 the two counts differ by one: 1.1.1900 is 2 here and 1 in the workbook, 28.2.1900 is
  // 60 and becomes 59. From 1.3.1900 on both say 61, because the workbook's extra day has used up
  // the difference.
  ANumber = ADate < 61 ? ADate - 1 : ADate;
  return true;
}

// The kind a workbook writes: dates it cannot hold become their text.
TSheetCellKind WorkbookKind(const TSheetCell& ACell, double& ANumber) {
  // The raw number is the default; only a date that can be converted replaces it. When the result
  // is Text, callers must take the cell's text and ignore ANumber.
  ANumber = ACell.Number;
  switch (ACell.Kind) {
    // Infinity and NaN have no form in a workbook's number cell, so the cell's text stands in for
    // them.
    case TSheetCellKind::Number: return std::isfinite(ACell.Number) ? TSheetCellKind::Number : TSheetCellKind::Text;
    case TSheetCellKind::Date:
    case TSheetCellKind::DateTime: return WorkbookDateNumber(ACell.Number, ANumber) ? ACell.Kind : TSheetCellKind::Text;
    default: return ACell.Kind;
  }
}

// Takes the kind from WorkbookKind, not the cell's own, so a date that fell back to text gets no
// date format. An empty result means the general format.
QString NumberFormat(const TSheetCell& ACell, TSheetCellKind AKind) {
  if (AKind == TSheetCellKind::Date) return QStringLiteral("dd.mm.yyyy");
  if (AKind == TSheetCellKind::DateTime) return QStringLiteral("dd.mm.yyyy hh:mm:ss");
  // Negative Decimals mean no fixed number of places. Otherwise 0 gives "0" and 2 gives "0.00",
  // with at most 30 places.
  if (AKind == TSheetCellKind::Number && ACell.Decimals >= 0)
    return ACell.Decimals == 0 ? QStringLiteral("0") : QStringLiteral("0.") + QString(qMin(ACell.Decimals, 30), u'0');
  return {};
}

// The most characters a workbook cell holds. Both workbook writers cut longer texts to this length
// instead of failing.
constexpr int MaxWorkbookText = 32767;

// --- XLSX -----------------------------------------------------------------------------------

[[noreturn]] void XlsxFail(const QString& AFileName, lxw_error AError) {
  // "The workbook %s could not be written: %s."
  throw EQuarloError::CreateResFmt(
      31055, EC_IOError, {QDir::toNativeSeparators(AFileName), QString::fromUtf8(lxw_strerror(AError))});
}

// AFileName serves only the error messages; the workbook is built in a temporary folder and read
// back as bytes.
QByteArray SheetToXLSXBytes(const TGridSheet& ASheet, const QString& AFileName) {
  // libxlsxwriter can print doubles through the C library, whose decimal sign follows the numeric
  // locale; a decimal comma would spoil the numbers in the workbook's XML.
  TCNumericLocaleScope numbers;
  // Declared before the guard and the file object, so it is destroyed after them: the folder must
  // still exist while the book is closed and the result is read.
  QTemporaryDir dir;
  if (!dir.isValid()) throw EQuarloError::CreateRes(31056, EC_IOError);  // "No temporary folder ..."
  const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("export.xlsx")));
  const QByteArray tmp = QFile::encodeName(dir.path());
  lxw_workbook_options options{};
  options.constant_memory = LXW_FALSE;
  options.tmpdir = const_cast<char*>(tmp.constData());
  lxw_workbook* book = workbook_new_opt(path.constData(), &options);
  if (!book) XlsxFail(AFileName, LXW_ERROR_MEMORY_MALLOC_FAILED);
  // Closing is also what frees the workbook, so the guard does it when a check below throws.
  struct TBookGuard {
    lxw_workbook* Book;
    ~TBookGuard() {
      if (Book) workbook_close(Book);
    }
  } guard{book};
  lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
  QMap<QString, lxw_format*> formats;
  // Returns one shared format per number format and header flag, as the workbook keeps every
  // format added to it. The key is for example "0.00|H" for a header with two places; a plain cell
  // has an empty key and gets nullptr, the default format.
  auto format = [&](const TSheetCell& cell, TSheetCellKind kind) -> lxw_format* {
    const QString numberFormat = NumberFormat(cell, kind);
    const QString key = numberFormat + (cell.Header ? QStringLiteral("|H") : QString());
    if (key.isEmpty()) return nullptr;
    if (lxw_format* f = formats.value(key)) return f;
    lxw_format* f = workbook_add_format(book);
    if (!numberFormat.isEmpty()) format_set_num_format(f, numberFormat.toUtf8().constData());
    if (cell.Header) {
      format_set_bg_color(f, 0xC0C0C0);
      format_set_pattern(f, LXW_PATTERN_SOLID);
      format_set_border(f, LXW_BORDER_THIN);
    }
    formats.insert(key, f);
    return f;
  };
  auto check = [&](lxw_error e) {
    if (e != LXW_NO_ERROR) XlsxFail(AFileName, e);
  };
  // Tested before any cell is written, because the casts to the library's row and column types
  // below would wrap larger indexes.
  if (ASheet.RowCount() > LXW_ROW_MAX || ASheet.ColumnCount() > LXW_COL_MAX)
    throw EQuarloError::CreateRes(31057);  // "The grid has more rows or columns than a workbook holds."
  for (auto it = ASheet.ColumnWidths.cbegin(); it != ASheet.ColumnWidths.cend(); ++it)
    check(worksheet_set_column(sheet, lxw_col_t(it.key()), lxw_col_t(it.key()), it.value(), nullptr));
  // The merged ranges take the text of their first cell.
  QMap<QPair<int, int>, int> mergeAt;
  // Keyed by the first cell of each merge, so the cell loop can look up whether a range starts
  // where it stands. Of two merges with the same first cell the later one counts.
  for (const TSheetMerge& m : ASheet.Merges) mergeAt.insert({m.Row, m.FirstColumn}, m.LastColumn);
  for (int r = 0; r < ASheet.RowCount(); ++r) {
    for (int c = 0; c < ASheet.CellCount(r); ++c) {
      const TSheetCell& cell = *ASheet.CellAt(r, c);
      double number = 0;
      const TSheetCellKind kind = WorkbookKind(cell, number);
      lxw_format* f = format(cell, kind);
      const auto merge = mergeAt.constFind({r, c});
      if (merge != mergeAt.cend()) {
        // The merge call takes a string, so a number or date in a merged range is written as its
        // text.
        check(worksheet_merge_range(sheet, lxw_row_t(r), lxw_col_t(c), lxw_row_t(r), lxw_col_t(merge.value()),
                                    cell.Text.left(MaxWorkbookText).toUtf8().constData(), f));
        // The loop's own ++c then steps to the first column after the range.
        c = merge.value();  // the range's other cells are written by the merge
        continue;
      }
      switch (kind) {
        case TSheetCellKind::Empty:
          // A blank cell is worth writing only for its style; without a format it is left out.
          if (f) check(worksheet_write_blank(sheet, lxw_row_t(r), lxw_col_t(c), f));
          break;
        case TSheetCellKind::Text:
          if (cell.Text.isEmpty())
            check(worksheet_write_blank(sheet, lxw_row_t(r), lxw_col_t(c), f));
          else
            check(worksheet_write_string(sheet, lxw_row_t(r), lxw_col_t(c), cell.Text.left(MaxWorkbookText).toUtf8().constData(), f));
          break;
        // Number, Date and DateTime all end here: a date is a plain number that only its format
        // shows as a date.
        default: check(worksheet_write_number(sheet, lxw_row_t(r), lxw_col_t(c), number, f)); break;
      }
    }
  }
  // Disarmed before the close, because workbook_close frees the book even when it reports an
  // error; the check would then throw and the guard would close it a second time.
  guard.Book = nullptr;
  // The library writes the file only at this point, so many write errors first show here, and the
  // file can't be read any earlier.
  check(workbook_close(book));
  QFile file(QString::fromLocal8Bit(path));
  if (!file.open(QIODevice::ReadOnly)) XlsxFail(AFileName, LXW_ERROR_CREATING_TMPFILE);
  return file.readAll();
}

// --- XLS ------------------------------------------------------------------------------------

class TBiffStream {
 public:
  // A record is its type, the length of its data and the data. The length has 16 bits, and callers
  // keep the data within MaxRecordData.
  void Record(quint16 AType, const QByteArray& AData) {
    U16(FBytes, AType);
    U16(FBytes, quint16(AData.size()));
    FBytes += AData;
  }
  // Gives write access, which SheetToXLS needs to fill in the sheet's position afterwards.
  QByteArray& Bytes() { return FBytes; }
  static void U8(QByteArray& A, quint8 V) { A.append(char(V)); }
  // Low byte first whatever the machine's own order: 0x0600 is stored as 00 06. U32 and F64 build
  // on this.
  static void U16(QByteArray& A, quint16 V) {
    A.append(char(V & 0xFF));
    A.append(char(V >> 8));
  }
  static void U32(QByteArray& A, quint32 V) {
    U16(A, quint16(V & 0xFFFF));
    U16(A, quint16(V >> 16));
  }
  static void F64(QByteArray& A, double V) {
    quint64 bits;
    // Copies the bit pattern of the double without converting its value; the two halves then go
    // out low half first.
    memcpy(&bits, &V, 8);
    U32(A, quint32(bits & 0xFFFFFFFFu));
    U32(A, quint32(bits >> 32));
  }
  // A string with a 16-bit (or 8-bit) length and UTF-16 characters.
  static void Str(QByteArray& A, const QString& S, bool AShortLength) {
    // The short form holds lengths up to 255 only; it is used here for the fixed font and sheet
    // names.
    if (AShortLength) U8(A, quint8(S.size()));
    else U16(A, quint16(S.size()));
    // The flag 1 says that two bytes per character follow, so "ab" in the short form is 02 01 61
    // 00 62 00.
    U8(A, 1);
    for (QChar c : S) U16(A, c.unicode());
  }

 private:
  QByteArray FBytes;
};

// The most data one BIFF8 record may carry, not counting the four bytes of type and length.
constexpr int MaxRecordData = 8224;

// Opens a substream; AKind tells the workbook globals from the worksheet, and both use the same
// remaining fields.
QByteArray Bof(quint16 AKind) {
  QByteArray d;
  TBiffStream::U16(d, 0x0600);
  TBiffStream::U16(d, AKind);
  TBiffStream::U16(d, 0x0DBB);
  TBiffStream::U16(d, 0x07CC);
  TBiffStream::U32(d, 0);
  TBiffStream::U32(d, 0x00000006);
  return d;
}

// One cell format of the workbook: number format index and the header style.
struct TXlsFormat {
  quint16 NumberFormat = 0;
  bool Header = false;
  // Lets xfIndex find an equal format in its list, so equal cells share one XF record.
  bool operator==(const TXlsFormat&) const = default;
};

QByteArray XfRecord(bool AStyle, const TXlsFormat& AFormat) {
  QByteArray d;
  TBiffStream::U16(d, 0);                        // font
  TBiffStream::U16(d, AFormat.NumberFormat);     // number format
  TBiffStream::U16(d, AStyle ? 0xFFF5 : 0x0001);  // locked; style XF with no parent / cell XF of style 0
  TBiffStream::U8(d, 0x20);                      // bottom aligned
  TBiffStream::U8(d, 0);
  TBiffStream::U8(d, 0);
  TBiffStream::U8(d, AStyle ? 0 : 0xF8);  // the attributes a cell XF sets
  quint32 borders = 0, colours = 0;
  quint16 pattern = (64 << 0) | (65 << 7);
  if (AFormat.Header) {
    // The four lowest groups of four bits are the line styles of the sides, 1 being thin; the
    // colours of the left and right lines follow at bits 16 and 23. The top and bottom colours are
    // in the next field.
    borders = 1 | (1 << 4) | (1 << 8) | (1 << 12) | (8u << 16) | (8u << 23);
    colours = 8 | (8 << 7) | (1u << 26);  // top and bottom black, solid fill
    pattern = quint16(22 | (64 << 7));    // palette 22: red, green and blue 192
  }
  TBiffStream::U32(d, borders);
  TBiffStream::U32(d, colours);
  TBiffStream::U16(d, pattern);
  return d;
}

// Strings table: the strings split over CONTINUE records where they pass the record size.
void WriteSst(TBiffStream& AStream, const QStringList& AStrings, int ATotal) {
  QByteArray record;
  // The table starts with two counts: all text cells, then distinct strings. Cells with "a", "b"
  // and "a" give 3 and 2.
  TBiffStream::U32(record, quint32(ATotal));
  TBiffStream::U32(record, quint32(AStrings.size()));
  quint16 type = 0x00FC;
  auto flush = [&] {
    // The first flush writes the SST record itself, and every later one a CONTINUE record.
    AStream.Record(type, record);
    record.clear();
    type = 0x003C;
  };
  for (const QString& s : AStrings) {
    if (record.size() + 3 + 2 > MaxRecordData) flush();  // the header and one character stay together
    TBiffStream::U16(record, quint16(s.size()));
    TBiffStream::U8(record, 1);
    for (int i = 0; i < s.size(); ++i) {
      // A string may break between two characters but not inside one. A continued record takes the
      // flag byte and 4111 characters, 8223 bytes; one more character would pass 8224.
      if (record.size() + 2 > MaxRecordData) {
        flush();
        TBiffStream::U8(record, 1);  // a continued string repeats its flags
      }
      TBiffStream::U16(record, s[i].unicode());
    }
  }
  // Writes the rest, and for a sheet without texts the two zero counts alone.
  flush();
}

// The compound file around the workbook stream (512-byte sectors, no mini stream: the
// stream is padded to 4096 bytes).
QByteArray CompoundFile(QByteArray AStream) {
  constexpr quint32 EndOfChain = 0xFFFFFFFE, FreeSect = 0xFFFFFFFF, FatSect = 0xFFFFFFFD, DifSect = 0xFFFFFFFC,
                    NoStream = 0xFFFFFFFF;
  // Streams below the 4096 bytes named in the header would have to live in the mini stream.
  // Padding comes before streamSize is taken, so the directory states the padded size.
  if (AStream.size() < 4096) AStream.append(QByteArray(4096 - AStream.size(), '\0'));
  const quint32 streamSize = quint32(AStream.size());
  const quint32 dataSectors = (streamSize + 511) / 512;
  AStream.append(QByteArray(int(dataSectors * 512 - streamSize), '\0'));
  // The FAT also describes its own sectors and the DIFAT's, so its size depends on itself and is
  // raised until it fits. With 127 data sectors, one FAT sector makes 129 in total, which needs
  // two; with two the total is 130 and two suffice.
  quint32 fat = 1, difat = 0;
  for (;;) {
    const quint32 total = dataSectors + 1 + fat + difat;
    const quint32 needFat = (total + 127) / 128;
    // The header lists the first 109 FAT sectors, and each DIFAT sector 127 more besides its link:
    // 110 to 236 FAT sectors need one, 237 need two.
    const quint32 needDifat = needFat > 109 ? (needFat - 109 + 126) / 127 : 0;
    if (needFat <= fat && needDifat <= difat) break;
    fat = qMax(fat, needFat);
    difat = qMax(difat, needDifat);
  }
  // The sectors are numbered in the order they are appended below: data from 0, one for the
  // directory, then FAT and DIFAT. Changing that order means changing these numbers too.
  const quint32 dirSector = dataSectors;
  const quint32 firstFat = dirSector + 1;
  const quint32 firstDifat = firstFat + fat;
  QByteArray out;
  // Header.
  out.append(QByteArray::fromHex("D0CF11E0A1B11AE1"));
  out.append(QByteArray(16, '\0'));
  TBiffStream::U16(out, 0x003E);
  TBiffStream::U16(out, 0x0003);
  TBiffStream::U16(out, 0xFFFE);
  // Sector sizes are powers of two: 9 gives 512 bytes, and the 6 below gives 64 for mini sectors.
  TBiffStream::U16(out, 9);
  TBiffStream::U16(out, 6);
  out.append(QByteArray(6, '\0'));
  TBiffStream::U32(out, 0);
  TBiffStream::U32(out, fat);
  TBiffStream::U32(out, dirSector);
  TBiffStream::U32(out, 0);
  TBiffStream::U32(out, 4096);
  TBiffStream::U32(out, EndOfChain);
  TBiffStream::U32(out, 0);
  TBiffStream::U32(out, difat ? firstDifat : EndOfChain);
  TBiffStream::U32(out, difat);
  // These 109 slots bring the header to exactly 512 bytes, so sector 0 starts right after it.
  for (quint32 i = 0; i < 109; ++i) TBiffStream::U32(out, i < fat ? firstFat + i : FreeSect);
  // Data, directory.
  out += AStream;
  QByteArray dir;
  // Each entry must come to 128 bytes, so that the four written below fill the directory's single
  // sector.
  auto entry = [&dir](const QString& name, quint8 type, quint32 child, quint32 start, quint32 size) {
    QByteArray e;
    for (QChar c : name) TBiffStream::U16(e, c.unicode());
    e.append(QByteArray(64 - e.size(), '\0'));
    // The length is in bytes and includes the closing zero: "Workbook" gives 18. An unused entry
    // has 0.
    TBiffStream::U16(e, name.isEmpty() ? 0 : quint16((name.size() + 1) * 2));
    TBiffStream::U8(e, type);
    TBiffStream::U8(e, 1);
    TBiffStream::U32(e, NoStream);
    TBiffStream::U32(e, NoStream);
    TBiffStream::U32(e, child);
    e.append(QByteArray(16 + 4 + 16, '\0'));
    TBiffStream::U32(e, start);
    TBiffStream::U32(e, size);
    TBiffStream::U32(e, 0);
    dir += e;
  };
  // Child 1 is the index of the Workbook entry that follows. The root has no sectors of its own,
  // as there is no mini stream.
  entry(QStringLiteral("Root Entry"), 5, 1, EndOfChain, 0);
  entry(QStringLiteral("Workbook"), 2, NoStream, 0, streamSize);
  entry(QString(), 0, NoStream, 0, 0);
  entry(QString(), 0, NoStream, 0, 0);
  out += dir;
  // FAT.
  QByteArray fatBytes;
  for (quint32 s = 0; s < fat * 128; ++s) {
    quint32 v = FreeSect;
    // Each data sector names the next one and the last ends the chain. The loop runs over 128
    // entries per FAT sector, so entries past the last sector stay marked free.
    if (s < dataSectors) v = s + 1 < dataSectors ? s + 1 : EndOfChain;
    else if (s == dirSector) v = EndOfChain;
    else if (s >= firstFat && s < firstFat + fat) v = FatSect;
    else if (s >= firstDifat && s < firstDifat + difat) v = DifSect;
    TBiffStream::U32(fatBytes, v);
  }
  out += fatBytes;
  // DIFAT sectors: the FAT sectors after the header's 109.
  for (quint32 d = 0; d < difat; ++d) {
    QByteArray sector;
    for (quint32 i = 0; i < 127; ++i) {
      const quint32 k = 109 + d * 127 + i;
      TBiffStream::U32(sector, k < fat ? firstFat + k : FreeSect);
    }
    // The last slot links to the next DIFAT sector or ends the chain.
    TBiffStream::U32(sector, d + 1 < difat ? firstDifat + d + 1 : EndOfChain);
    out += sector;
  }
  return out;
}

}  // namespace

QByteArray SheetToXLS(const TGridSheet& ASheet) {
  if (ASheet.RowCount() > 65536 || ASheet.ColumnCount() > 256)
    throw EQuarloError::CreateRes(31058);  // "... than an XLS workbook holds."
  // Formats and strings first.
  QList<TXlsFormat> formats;
  QStringList numberFormats;
  // Index 0 is the general format and own formats start at 164, so the first new one gets 164 and
  // the next 165. The FORMAT records below must use the same numbering.
  auto numberFormatIndex = [&numberFormats](const QString& f) -> quint16 {
    if (f.isEmpty()) return 0;
    int i = numberFormats.indexOf(f);
    if (i < 0) {
      numberFormats << f;
      i = int(numberFormats.size()) - 1;
    }
    return quint16(164 + i);
  };
  // The index is the position of the XF record in the globals, so those records must be written in
  // the order assumed here.
  auto xfIndex = [&formats](const TXlsFormat& f) -> quint16 {
    int i = int(formats.indexOf(f));
    if (i < 0) {
      formats << f;
      i = int(formats.size()) - 1;
    }
    return quint16(16 + i);  // after the 15 style XFs and the default cell XF
  };
  QStringList strings;
  QHash<QString, int> stringIndex;
  int stringTotal = 0;
  struct TXlsCell {
    int Row, Column;
    quint16 Xf;
    bool IsText;
    // Position in the string table for a text, -1 for a number, -2 for a styled blank.
    int Sst;
    double Number;
  };
  QList<TXlsCell> cells;
  // Collects all cells before anything is written, because the formats and strings they use belong
  // in the globals, ahead of the sheet's records.
  for (int r = 0; r < ASheet.RowCount(); ++r)
    for (int c = 0; c < ASheet.CellCount(r); ++c) {
      const TSheetCell& cell = *ASheet.CellAt(r, c);
      double number = 0;
      TSheetCellKind kind = WorkbookKind(cell, number);
      // An empty text counts as an empty cell, and empty cells are kept only where they carry the
      // header style.
      if (kind == TSheetCellKind::Text && cell.Text.isEmpty()) kind = TSheetCellKind::Empty;
      if (kind == TSheetCellKind::Empty && !cell.Header) continue;
      const quint16 xf = xfIndex({numberFormatIndex(NumberFormat(cell, kind)), cell.Header});
      TXlsCell out{r, c, xf, kind == TSheetCellKind::Text, -1, number};
      if (kind == TSheetCellKind::Empty) out.Sst = -2;  // a blank with a style
      if (out.IsText) {
        const QString text = cell.Text.left(MaxWorkbookText);
        // Equal texts share one table entry, while stringTotal still counts each text cell.
        auto it = stringIndex.constFind(text);
        if (it == stringIndex.cend()) {
          it = stringIndex.insert(text, int(strings.size()));
          strings << text;
        }
        out.Sst = it.value();
        ++stringTotal;
      }
      cells << out;
    }
  TBiffStream globals;
  globals.Record(0x0809, Bof(0x0005));
  {
    QByteArray d;
    TBiffStream::U16(d, 1200);
    globals.Record(0x0042, d);  // CODEPAGE: UTF-16
  }
  {
    QByteArray d;
    for (quint16 v : {quint16(0), quint16(0), quint16(0x3000), quint16(0x2000), quint16(0x0038), quint16(0), quint16(0),
                      quint16(1), quint16(0x0258)})
      TBiffStream::U16(d, v);
    globals.Record(0x003D, d);  // WINDOW1
  }
  for (int i = 0; i < 5; ++i) {
    QByteArray d;
    // Font heights are in twentieths of a point, so 200 is 10 pt.
    TBiffStream::U16(d, 200);
    TBiffStream::U16(d, 0);
    TBiffStream::U16(d, 0x7FFF);
    TBiffStream::U16(d, 400);
    TBiffStream::U16(d, 0);
    TBiffStream::U8(d, 0);
    TBiffStream::U8(d, 0);
    TBiffStream::U8(d, 0);
    TBiffStream::U8(d, 0);
    TBiffStream::Str(d, QStringLiteral("Arial"), true);
    globals.Record(0x0031, d);  // FONT
  }
  for (int i = 0; i < numberFormats.size(); ++i) {
    QByteArray d;
    TBiffStream::U16(d, quint16(164 + i));
    TBiffStream::Str(d, numberFormats[i], false);
    globals.Record(0x041E, d);  // FORMAT
  }
  for (int i = 0; i < 15; ++i) globals.Record(0x00E0, XfRecord(true, {}));
  globals.Record(0x00E0, XfRecord(false, {}));
  for (const TXlsFormat& f : formats) globals.Record(0x00E0, XfRecord(false, f));
  {
    QByteArray d;
    TBiffStream::U16(d, 0x8000);
    TBiffStream::U8(d, 0);
    TBiffStream::U8(d, 0xFF);
    globals.Record(0x0293, d);  // STYLE "Normal"
  }
  // The sheet's position is known once the globals are complete: BOUNDSHEET holds a place.
  const int boundSheetAt = int(globals.Bytes().size());
  {
    QByteArray d;
    TBiffStream::U32(d, 0);
    TBiffStream::U16(d, 0);
    TBiffStream::Str(d, QStringLiteral("Sheet1"), true);
    globals.Record(0x0085, d);
  }
  WriteSst(globals, strings, stringTotal);
  globals.Record(0x000A, {});
  // The sheet's records are appended straight after the globals, so their length is the sheet's
  // offset in the stream. A globals record added after this line would make it wrong.
  const quint32 sheetStart = quint32(globals.Bytes().size());
  {
    QByteArray& b = globals.Bytes();
    // The 4 skips the type and length of the BOUNDSHEET record; the offset is its first field,
    // stored low byte first.
    for (int i = 0; i < 4; ++i) b[boundSheetAt + 4 + i] = char((sheetStart >> (8 * i)) & 0xFF);
  }
  TBiffStream sheet;
  sheet.Record(0x0809, Bof(0x0010));
  {
    QByteArray d;
    TBiffStream::U32(d, 0);
    // The ends are one past the last row and column, which is what the counts give for indexes
    // from 0.
    TBiffStream::U32(d, quint32(ASheet.RowCount()));
    TBiffStream::U16(d, 0);
    TBiffStream::U16(d, quint16(ASheet.ColumnCount()));
    TBiffStream::U16(d, 0);
    sheet.Record(0x0200, d);  // DIMENSIONS
  }
  for (auto it = ASheet.ColumnWidths.cbegin(); it != ASheet.ColumnWidths.cend(); ++it) {
    QByteArray d;
    TBiffStream::U16(d, quint16(it.key()));
    TBiffStream::U16(d, quint16(it.key()));
    // Widths are in 1/256 of a character: 12.5 becomes 3200. The bounds keep the value within 16
    // bits.
    TBiffStream::U16(d, quint16(qBound(0.0, it.value() * 256.0, 65535.0)));
    // XF 15 is the default cell format, the one written right after the 15 style XFs.
    TBiffStream::U16(d, 15);
    TBiffStream::U16(d, 0);
    TBiffStream::U16(d, 0);
    sheet.Record(0x007D, d);  // COLINFO
  }
  for (const TXlsCell& c : cells) {
    QByteArray d;
    TBiffStream::U16(d, quint16(c.Row));
    TBiffStream::U16(d, quint16(c.Column));
    TBiffStream::U16(d, c.Xf);
    // A blank consists of just the row, column and XF index already in d, so it must be told apart
    // before a value is added.
    if (c.Sst == -2) {
      sheet.Record(0x0201, d);  // BLANK
    } else if (c.IsText) {
      TBiffStream::U32(d, quint32(c.Sst));
      sheet.Record(0x00FD, d);  // LABELSST
    } else {
      TBiffStream::F64(d, c.Number);
      sheet.Record(0x0203, d);  // NUMBER
    }
  }
  // A range takes 8 bytes, so 1026 of them and the count make 8210 bytes and fit one record. 3000
  // merges give records of 1026, 1026 and 948.
  for (int start = 0; start < ASheet.Merges.size(); start += 1026) {
    QByteArray d;
    const int n = int(qMin<qsizetype>(1026, ASheet.Merges.size() - start));
    TBiffStream::U16(d, quint16(n));
    for (int i = start; i < start + n; ++i) {
      const TSheetMerge& m = ASheet.Merges[i];
      TBiffStream::U16(d, quint16(m.Row));
      TBiffStream::U16(d, quint16(m.Row));
      TBiffStream::U16(d, quint16(m.FirstColumn));
      TBiffStream::U16(d, quint16(m.LastColumn));
    }
    sheet.Record(0x00E5, d);  // MERGEDCELLS
  }
  {
    QByteArray d;
    for (quint16 v : {quint16(0x06B6), quint16(0), quint16(0), quint16(64), quint16(0), quint16(0), quint16(0)})
      TBiffStream::U16(d, v);
    TBiffStream::U32(d, 0);
    sheet.Record(0x023E, d);  // WINDOW2
  }
  sheet.Record(0x000A, {});
  return CompoundFile(globals.Bytes() + sheet.Bytes());
}

// --- XML, HTML, text --------------------------------------------------------------------------

namespace {

// XML 1.0 holds no control characters but tab, line feed and carriage return.
QString XmlSafe(const QString& AText) {
  QString s = AText;
  // Each forbidden character is replaced by U+FFFD, not removed, so the text keeps its length.
  for (QChar& c : s)
    if ((c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') || c.unicode() == 0xFFFE || c.unicode() == 0xFFFF)
      c = QChar(0xFFFD);
  return s;
}

QString KindName(TSheetCellKind AKind) {
  switch (AKind) {
    case TSheetCellKind::Number: return QStringLiteral("Number");
    case TSheetCellKind::Date: return QStringLiteral("Date");
    case TSheetCellKind::DateTime: return QStringLiteral("DateTime");
    // Empty cells are named "String" as well as texts.
    default: return QStringLiteral("String");
  }
}

}  // namespace

// Writes the cell's own kind and text without WorkbookKind, so a date before 1900 is still marked
// as Date here. Merges and column widths aren't part of this format.
QByteArray SheetToXML(const TGridSheet& ASheet) {
  QByteArray bytes;
  QXmlStreamWriter xml(&bytes);
  xml.setAutoFormatting(true);
  xml.writeStartDocument();
  xml.writeStartElement(QStringLiteral("Grid"));
  for (int r = 0; r < ASheet.RowCount(); ++r) {
    xml.writeStartElement(QStringLiteral("Row"));
    for (int c = 0; c < ASheet.CellCount(r); ++c) {
      const TSheetCell& cell = *ASheet.CellAt(r, c);
      xml.writeStartElement(QStringLiteral("Cell"));
      xml.writeAttribute(QStringLiteral("Type"), KindName(cell.Kind));
      if (cell.Header) xml.writeAttribute(QStringLiteral("Header"), QStringLiteral("1"));
      xml.writeCharacters(XmlSafe(cell.Text));
      xml.writeEndElement();
    }
    xml.writeEndElement();
  }
  xml.writeEndElement();
  xml.writeEndDocument();
  return bytes;
}

QByteArray SheetToHTML(const TGridSheet& ASheet, const QString& ATitle) {
  QMap<QPair<int, int>, int> merges;
  for (const TSheetMerge& m : ASheet.Merges) merges.insert({m.Row, m.FirstColumn}, m.LastColumn);
  QString html = QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>%1</title>\n"
                                "<style>td.h { background-color: #C0C0C0; border: 1px solid black; }</style>\n"
                                "</head>\n<body>\n<table border=\"1\" cellspacing=\"0\">\n")
                     .arg(ATitle.toHtmlEscaped());
  for (int r = 0; r < ASheet.RowCount(); ++r) {
    html += QStringLiteral("<tr>");
    for (int c = 0; c < ASheet.CellCount(r); ++c) {
      const TSheetCell& cell = *ASheet.CellAt(r, c);
      html += QStringLiteral("<td");
      if (cell.Header) html += QStringLiteral(" class=\"h\"");
      const auto merge = merges.constFind({r, c});
      if (merge != merges.cend()) {
        // A merge over columns 1 to 3 gives colspan 3; the cells it covers are then skipped, or
        // they would push the rest of the row to the right.
        html += QStringLiteral(" colspan=\"%1\"").arg(merge.value() - c + 1);
        c = merge.value();
      }
      QString text = cell.Text.toHtmlEscaped();
      text.replace(QLatin1Char('\''), QLatin1String("&#39;"));
      // Must come after the escaping, which would otherwise turn the inserted tag into visible
      // text.
      text.replace(QLatin1Char('\n'), QLatin1String("<br>"));
      html += QLatin1Char('>') + text + QStringLiteral("</td>");
    }
    html += QStringLiteral("</tr>\n");
  }
  html += QStringLiteral("</table>\n</body>\n</html>\n");
  return html.toUtf8();
}

// Each row ends after its own last cell, so short rows have fewer separators. Merges are ignored,
// and the cells under them are written like others.
QByteArray SheetToText(const TGridSheet& ASheet, QChar ASeparator) {
  QString text;
  for (int r = 0; r < ASheet.RowCount(); ++r) {
    for (int c = 0; c < ASheet.CellCount(r); ++c) {
      // Tests the column and not the value, so an empty first cell still gets its separator.
      if (c > 0) text += ASeparator;
      QString value = ASheet.CellAt(r, c)->Text;
      // A value holding the separator, a quote or a line break is quoted, so the columns stay.
      if (value.contains(ASeparator) || value.contains(u'"') || value.contains(u'\n') || value.contains(u'\r'))
        value = u'"' + QString(value).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
      text += value;
    }
    text += QStringLiteral("\r\n");
  }
  return text.toUtf8();
}

// The bytes are complete before the file is written, so an export that throws while building never
// reaches the target. ASeparator matters only for Text.
void WriteGridSheet(const TGridSheet& ASheet, const QString& AFileName, TSheetFormat AFormat, QChar ASeparator) {
  if (AFileName.isEmpty()) throw EQuarloError::CreateRes(31059);  // "The export has no file name."
  QByteArray bytes;
  switch (AFormat) {
    case TSheetFormat::XLSX: bytes = SheetToXLSXBytes(ASheet, AFileName); break;
    case TSheetFormat::XLS: bytes = SheetToXLS(ASheet); break;
    case TSheetFormat::XML: bytes = SheetToXML(ASheet); break;
    // The page title is the file name without folder and last suffix: "stock.2.html" gives
    // "stock.2".
    case TSheetFormat::HTML: bytes = SheetToHTML(ASheet, QFileInfo(AFileName).completeBaseName()); break;
    case TSheetFormat::Text: bytes = SheetToText(ASheet, ASeparator); break;
  }
  WriteWholeFile(AFileName, bytes);
}
