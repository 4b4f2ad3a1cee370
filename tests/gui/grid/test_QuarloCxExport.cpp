// The grid's exports: the choice by extension, the five formats read back (workbooks by the
// independent reader of python3-xlrd and python3-openpyxl, cell by cell), escaping in HTML
// and XML, early dates, failed writes that leave nothing behind, the master-detail export
// and the interactive export.
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <cerrno>

#include "GridTestSupport.h"
#include "base/Quarlo.FileWriter.h"
#include "support/NullProgress.h"
#include "gui/grid/QuarloCxExport.h"
#include "ui/QuarloCxEdit.h"

namespace {

// The Debian python with the workbook readers; empty when they are missing.
QString WorkbookReader() {
  // The system interpreter is tried before whichever python3 the search path finds. One that does
  // not start, or cannot import both modules, is passed over.
  for (const QString& python : {QStringLiteral("/usr/bin/python3"), QStringLiteral("python3")}) {
    QProcess p;
    p.start(python, {QStringLiteral("-c"), QStringLiteral("import xlrd, openpyxl")});
    if (p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0) return python;
  }
  return {};
}

// Cells ([type, value]: xlrd's 0 empty, 1 text, 2 number, 3 date), solid fills and merges.
const char* const ReadScript = R"PY(
import sys, json, xlrd
path = sys.argv[1]
xls = path.lower().endswith('.xls')
book = xlrd.open_workbook(path, formatting_info=xls)
s = book.sheet_by_index(0)
cells = [[[s.cell(r, c).ctype, s.cell(r, c).value] for c in range(s.ncols)] for r in range(s.nrows)]
fills, merges = {}, []
if xls:
    for r in range(s.nrows):
        for c in range(s.ncols):
            xf = book.xf_list[s.cell_xf_index(r, c)]
            if xf.background.fill_pattern == 1:
                rgb = book.colour_map.get(xf.background.pattern_colour_index)
                fills['%d,%d' % (r, c)] = '%02X%02X%02X' % tuple(rgb)
    merges = [list(m) for m in s.merged_cells]
else:
    import openpyxl
    ws = openpyxl.load_workbook(path).worksheets[0]
    for row in ws.iter_rows():
        for cell in row:
            if cell.fill is not None and cell.fill.fill_type == 'solid':
                fills['%d,%d' % (cell.row - 1, cell.column - 1)] = str(cell.fill.fgColor.rgb)[-6:]
    merges = [[m.min_row - 1, m.max_row, m.min_col - 1, m.max_col] for m in ws.merged_cells.ranges]
print(json.dumps({'cells': cells, 'fills': fills, 'merges': merges}))
)PY";

// The script gets the path as its first argument and prints one JSON object. The checks are EXPECT
// because ASSERT cannot be used in a function that returns a value; after a failure the object may
// be empty, and CellOf then reports empty cells.
QJsonObject ReadWorkbook(const QString& APython, const QString& APath) {
  QProcess p;
  p.start(APython, {QStringLiteral("-c"), QString::fromUtf8(ReadScript), APath});
  EXPECT_TRUE(p.waitForFinished(120000));
  EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

// A position past the end of the rows or columns reads like xlrd's empty cell, type 0 with an
// empty text. Callers can thus compare cells that a workbook did not store.
QJsonArray CellOf(const QJsonObject& ABook, int ARow, int AColumn) {
  const QJsonArray rows = ABook[QStringLiteral("cells")].toArray();
  if (ARow >= rows.size()) return QJsonArray{0, QString()};
  const QJsonArray row = rows[ARow].toArray();
  if (AColumn >= row.size()) return QJsonArray{0, QString()};
  return row[AColumn].toArray();
}

// A file that cannot be opened gives the same result as an empty one, so tests for absence use
// QFile::exists or FilesInDir instead.
QByteArray FileBytes(const QString& APath) {
  QFile f(APath);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Each test writes into its own temporary directory, so a listing of it shows exactly what the
// exports left behind.
class ExportTest : public GridTest {
 protected:
  void SetUp() override {
    GridTest::SetUp();
    ASSERT_TRUE(Dir.isValid());
  }
  void TearDown() override {
    // The write fault is not held by the fixture object. Clearing it here keeps a test that
    // stopped at a failed assertion from making the next test's writes fail.
    SetFileWriteFault(nullptr);
    GridTest::TearDown();
  }
  // Three records: text with markup, numbers, a date, a date before the zero date.
  void FillRecords() {
    TGClass_Record* a = AddRecord(QStringLiteral("B-1"), QStringLiteral("<b>Tom & \"Jerry\"</b> 'x'"));
    a->SetValue(fCOUNT, QStringLiteral("12"));
    a->SetValueReal(fDEPTH, 2.5);
    a->SetValueDate(fSMPDATE, GridDateTime(2024, 3, 15));
    // This record gets no count, which leaves a gap between filled columns.
    TGClass_Record* b = AddRecord(QStringLiteral("B-2"), QStringLiteral("Sand;Kies"));
    b->SetValueReal(fDEPTH, -1.25);
    b->SetValueDate(fSMPDATE, GridDateTime(1890, 6, 1));
    // An empty name and no numbers or date: the case for cells that have to stay empty.
    AddRecord(QStringLiteral("B-3"), QString());
  }
  QString Path(const QString& AName) const { return Dir.filePath(AName); }
  // Hidden files are listed too, so a temporary file with a leading dot would also be noticed.
  QStringList FilesInDir() const { return QDir(Dir.path()).entryList(QDir::Files | QDir::Hidden); }
  QTemporaryDir Dir;
};

}  // namespace

TEST_F(ExportTest, TheExtensionChoosesTheExportInAnyCase) {
  FillRecords();
  MakeGrid();
  struct Case {
    const char* Name;
    QByteArray Start;
  };
  // The first bytes are enough to tell which writer ran, for example "PK" for the ZIP package of
  // an xlsx file. The mixed case of the names shows that the choice ignores case.
  for (const Case& c : {Case{"a.XLSX", "PK"}, Case{"b.xLsX", "PK"}, Case{"c.Xls", QByteArray::fromHex("D0CF11E0A1B11AE1")},
                        Case{"d.XML", "<?xml"}, Case{"e.Html", "<!DOCTYPE html>"}, Case{"f.TxT", "Object"}}) {
    SCOPED_TRACE(c.Name);
    EXPECT_TRUE(View()->ExportView(Path(QString::fromLatin1(c.Name)), false));
    EXPECT_TRUE(FileBytes(Path(QString::fromLatin1(c.Name))).startsWith(c.Start));
  }
  // An unknown extension is answered with false, not with an exception as a failed write is.
  EXPECT_FALSE(View()->ExportView(Path(QStringLiteral("g.csv")), false));
  EXPECT_FALSE(QFile::exists(Path(QStringLiteral("g.csv")))) << "a \".csv\" name exports nothing";
  QStringList filters;
  // Each entry is a description and a pattern separated by a bar. The order matters, since the
  // interactive export offers the first entry first.
  AddExportFilters(filters);
  EXPECT_EQ(filters, QStringList({"MS Excel 2007 file|*.xlsx", "MS Excel file|*.xls", "XML Document|*.xml",
                                  "Web page|*.html", "Text|*.txt"}));
}

TEST_F(ExportTest, WorkbooksReadBackCellByCell) {
  const QString python = WorkbookReader();
  if (python.isEmpty()) GTEST_SKIP() << "python3-xlrd or python3-openpyxl is not installed";
  FillRecords();
  MakeGrid();
  for (const QString& name : {QStringLiteral("grid.xlsx"), QStringLiteral("grid.xls")}) {
    SCOPED_TRACE(name.toStdString());
    ASSERT_TRUE(View()->ExportView(Path(name), false));
    const QJsonObject book = ReadWorkbook(python, Path(name));
    // One caption row and three records make four rows, so record r stands in sheet row r + 1.
    ASSERT_EQ(book[QStringLiteral("cells")].toArray().size(), 4);
    for (int c = 0; c < View()->ColumnCount(); ++c)
      EXPECT_EQ(CellOf(book, 0, c)[1].toString(), View()->ColumnCaption(c)) << "caption " << c;
    for (int r = 0; r < 3; ++r) {
      TGClass_Record* record = Table->GetRecord(r);
      for (int f : {fINVID, fNAME}) {
        // Cells are found through the column of their field, as field numbers and column numbers
        // need not agree.
        const QJsonArray cell = CellOf(book, r + 1, Source()->ColumnOfField(f));
        const QString text = record->GetValue(f);
        // The third record has an empty name, so its cell must have type 0 and not be a text cell
        // of length zero.
        EXPECT_EQ(cell[0].toInt(), text.isEmpty() ? 0 : 1);
        EXPECT_EQ(cell[1].toString(), text);
      }
    }
    const int count = Source()->ColumnOfField(fCOUNT), depth = Source()->ColumnOfField(fDEPTH),
              date = Source()->ColumnOfField(fSMPDATE);
    // Type 2 shows that the value was stored as a number; the text "12" would come back as type 1.
    EXPECT_EQ(CellOf(book, 1, count), QJsonArray({2, 12.0}));
    EXPECT_EQ(CellOf(book, 1, depth), QJsonArray({2, 2.5}));
    EXPECT_EQ(CellOf(book, 2, depth), QJsonArray({2, -1.25}));
    EXPECT_EQ(CellOf(book, 3, depth)[0].toInt(), 0) << "an empty value stays empty";
    // Workbook dates count days: 1 January 2024 is 45292, and 31 + 29 + 14 days later is 45366.
    // Type 3 means that the cell also carries a date format, without which the reader would report
    // a plain number.
    EXPECT_EQ(CellOf(book, 1, date), QJsonArray({3, 45366.0})) << "15.03.2024 as a workbook date";
    EXPECT_EQ(CellOf(book, 2, date), QJsonArray({1, QStringLiteral("01.06.1890")})) << "before the zero date: text";
  }
}

TEST_F(ExportTest, TextHtmlAndXmlHoldTheDisplayTextsEscaped) {
  FillRecords();
  MakeGrid();
  // Text: the list separator of the format settings (";" in German), quoted where needed.
  ASSERT_TRUE(View()->ExportViewToText(Path(QStringLiteral("t.txt")), false));
  // A line end after the last row adds an empty element to the split, so the count is checked as
  // at least four.
  const QStringList lines = QString::fromUtf8(FileBytes(Path(QStringLiteral("t.txt")))).split(QStringLiteral("\r\n"));
  ASSERT_GE(lines.size(), 4);
  QStringList captions;
  for (int c = 0; c < View()->ColumnCount(); ++c) captions << View()->ColumnCaption(c);
  EXPECT_EQ(lines[0], captions.join(u';'));
  // The quotes inside the name are doubled and the whole field is quoted. The compared start ends
  // inside the depth 2.5, so its decimal separator is not checked here.
  EXPECT_TRUE(lines[1].startsWith(QStringLiteral("B-1;\"<b>Tom & \"\"Jerry\"\"</b> 'x'\";12;2")));
  // The name contains the separator itself and is quoted for that reason. The two separators after
  // it enclose the missing count.
  EXPECT_TRUE(lines[2].startsWith(QStringLiteral("B-2;\"Sand;Kies\";;"))) << lines[2].toStdString();
  EXPECT_TRUE(lines[2].contains(QStringLiteral(";01.06.1890;"))) << "a date in the text formats";
  // HTML: nothing of the text becomes markup.
  ASSERT_TRUE(View()->ExportViewToHTML(Path(QStringLiteral("h.html")), false));
  const QString html = QString::fromUtf8(FileBytes(Path(QStringLiteral("h.html"))));
  // Markup characters, the ampersand and both kinds of quotes become entities, so the cell shows
  // the name exactly as it was typed.
  EXPECT_TRUE(html.contains(QStringLiteral("<td>&lt;b&gt;Tom &amp; &quot;Jerry&quot;&lt;/b&gt; &#39;x&#39;</td>")));
  EXPECT_FALSE(html.contains(QStringLiteral("<b>Tom")));
  // XML: read back by a reader, the same texts.
  ASSERT_TRUE(View()->ExportViewToXML(Path(QStringLiteral("x.xml")), false));
  QXmlStreamReader xml(FileBytes(Path(QStringLiteral("x.xml"))));
  QList<QStringList> rows;
  QList<QStringList> types;
  while (!xml.atEnd()) {
    xml.readNext();
    // A row element opens a new list in both collections, and the cells after it are added to the
    // last one. The two collections therefore keep the same row and column numbers.
    if (xml.isStartElement() && xml.name() == QLatin1String("Row")) {
      rows.append(QStringList());
      types.append(QStringList());
    }
    if (xml.isStartElement() && xml.name() == QLatin1String("Cell")) {
      // The attribute is read before the text, because readElementText moves the reader on to the
      // end of the element, where the attributes are gone.
      types.last() << xml.attributes().value(QStringLiteral("Type")).toString();
      rows.last() << xml.readElementText();
    }
  }
  // The loop also ends at a syntax error, so without this check a broken document could pass for a
  // short one.
  ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  ASSERT_EQ(rows.size(), 4);
  EXPECT_EQ(rows[1][1], QStringLiteral("<b>Tom & \"Jerry\"</b> 'x'"));
  EXPECT_EQ(rows[2][Source()->ColumnOfField(fSMPDATE)], QStringLiteral("01.06.1890"));
  // The type is still Date for the day in 1890, which the workbooks hold as text.
  EXPECT_EQ(types[2][Source()->ColumnOfField(fSMPDATE)], QStringLiteral("Date"));
  EXPECT_EQ(types[1][Source()->ColumnOfField(fDEPTH)], QStringLiteral("Number"));
}

TEST_F(ExportTest, AFailedExportLeavesNoFileAndKeepsTheOldOne) {
  FillRecords();
  MakeGrid();
  const QString existing = Path(QStringLiteral("old.xlsx"));
  // Written before any fault is set, so there is a complete file that a failing export could
  // damage.
  WriteWholeFile(existing, "old content");
  for (const TFileWriteStep step : {TFileWriteStep::Open, TFileWriteStep::Write, TFileWriteStep::Rename}) {
    // The fault callback captures nothing, and a lambda can use a static local without capturing
    // it. That is how the step of the current round reaches it.
    static TFileWriteStep failing;
    failing = step;
    SetFileWriteFault([](TFileWriteStep s) { return s == failing ? ENOSPC : 0; });
    // One name replaces an existing file and two would be new, across three different writers.
    // After each round the directory must hold the old file alone.
    for (const QString& name : {QStringLiteral("old.xlsx"), QStringLiteral("new.xls"), QStringLiteral("new.txt")}) {
      SCOPED_TRACE(name.toStdString());
      EXPECT_THROW(View()->ExportView(Path(name), false), EQuarloError);
    }
    SetFileWriteFault(nullptr);
    EXPECT_EQ(FileBytes(existing), QByteArray("old content"));
    EXPECT_EQ(FilesInDir(), QStringList({"old.xlsx"})) << "no half-written or temporary file";
  }
  EXPECT_TRUE(Grid->updatesEnabled()) << "the grid's updates resume after the error";
  // The numeric columns keep their edit settings.
  Grid->BeginDataEdit();
  auto* depth = qobject_cast<TQuarloCxNumericEdit*>(EditCell(0, fDEPTH));
  ASSERT_NE(depth, nullptr);
  auto* count = qobject_cast<TQuarloCxNumericEdit*>(EditCell(0, fCOUNT));
  ASSERT_NE(count, nullptr);
  // The comma is the decimal separator of the format settings in use. The editor of the count
  // column must drop it, which shows that the failed exports did not leave the column with other
  // number settings.
  KeyClicks(count, QStringLiteral("1,5"));
  EXPECT_FALSE(count->text().contains(u',')) << "the integer column still refuses decimals";
}

// --- the master-detail export ---------------------------------------------------------------------

namespace {

// The fixture adds a second table whose MASTER field refers to the master's object name. P1 has
// two details, P2 none and P3 one, which covers several, missing and single detail rows.
class MasterDetailExportTest : public ExportTest {
 protected:
  void MakeMasterDetail() {
    AddRecord(QStringLiteral("P1"), QStringLiteral("first"));
    AddRecord(QStringLiteral("P2"), QStringLiteral("no details"));
    AddRecord(QStringLiteral("P3"), QStringLiteral("third"));
    Details = TGClass_Table::CreateRoot();
    Details->TableStructure()->FieldDefs()->AddTextFieldDef(QStringLiteral("MASTER"), 20, QStringLiteral("Master"));
    Details->TableStructure()->FieldDefs()->AddTextFieldDef(QStringLiteral("VALUE"), 20, QStringLiteral("Value"));
    for (const char* m : {"P1", "P1", "P3"}) {
      TGClass_Record* d = Details->AppendRecord();
      d->SetValue(0, QString::fromLatin1(m));
      // The record is already appended when the count is read, so the numbering starts at 1 and
      // runs across the masters: "value 3" belongs to P3.
      d->SetValue(1, QStringLiteral("value %1").arg(Details->RecordCount()));
    }
    MakeGrid();
    Detail = Grid->AddDetailLevel();
    // Links the master's fINVID field with field 0 of the details, which is MASTER.
    Detail->Initialize(Details.get(), fINVID, 0, true);
    // The last master is focused so that the layout test can tell whether the export put the
    // detail level back to it.
    Grid->SetFocusedQuarloRecordIndex(2);
  }
  TQuarloPtr<TGClass_Table> Details;
  TQuarloCxTableView* Detail = nullptr;
};

}  // namespace

TEST_F(MasterDetailExportTest, MasterRowsThenDetailHeaderAndRows) {
  MakeMasterDetail();
  TSpreadSheetExport exporter(Grid);
  // The sheet is filled in memory and nothing is written, so the layout is checked apart from the
  // file formats.
  ASSERT_TRUE(exporter.FillSheet());
  const TGridSheet& s = exporter.Sheet();
  // CellAt gives null for a position without a cell; the helper reads that as an empty text.
  auto text = [&s](int r, int c) { return s.CellAt(r, c) ? s.CellAt(r, c)->Text : QString(); };
  auto header = [&s](int r, int c) { return s.CellAt(r, c) && s.CellAt(r, c)->Header; };
  // Row 0: the master captions one column to the right, the first merged over the marker column.
  EXPECT_EQ(text(0, 0), QStringLiteral("Object"));
  EXPECT_EQ(text(0, 2), QStringLiteral("Name"));
  // The column under the merge has a header cell of its own, although the merged caption covers
  // it.
  EXPECT_TRUE(header(0, 0) && header(0, 1) && header(0, 2));
  ASSERT_EQ(s.Merges.size(), 1);
  EXPECT_EQ(s.Merges[0].Row, 0);
  EXPECT_EQ(s.Merges[0].LastColumn, 1);
  EXPECT_EQ(s.ColumnWidths.value(0), 20);
  // P1 with its two details.
  EXPECT_EQ(text(1, 0), QStringLiteral("-"));
  EXPECT_EQ(text(1, 1), QStringLiteral("P1"));
  EXPECT_EQ(text(2, 1), QStringLiteral("Master"));
  EXPECT_TRUE(header(2, 1) && header(2, 2));
  // Detail cells are moved one column to the right like the master's: column 1 holds the MASTER
  // value and column 2 the VALUE.
  EXPECT_EQ(text(3, 2), QStringLiteral("value 1"));
  EXPECT_EQ(text(4, 2), QStringLiteral("value 2"));
  // P2 without details: one empty row after it.
  EXPECT_EQ(text(5, 1), QStringLiteral("P2"));
  EXPECT_EQ(text(5, 0), QString()) << "no marker without a detail header";
  EXPECT_EQ(s.CellCount(6), 0);
  // P3: marked too, although an empty row stands above it.
  EXPECT_EQ(text(7, 0), QStringLiteral("-"));
  EXPECT_EQ(text(7, 1), QStringLiteral("P3"));
  EXPECT_EQ(text(9, 2), QStringLiteral("value 3"));
  // One caption row, four rows for P1 (itself, the detail header, two details), two for P2 with
  // its empty row and three for P3: 1 + 4 + 2 + 3 = 10.
  EXPECT_EQ(s.RowCount(), 10);
  EXPECT_EQ(Detail->QuarloCxDataSource()->MasterRecordIndex(), 2) << "the detail level follows the focus again";
  SaveTestPicture(*Grid, QStringLiteral("grid_export_master_detail"));
}

TEST_F(MasterDetailExportTest, WorkbooksOfAMasterDetailGridReadBack) {
  const QString python = WorkbookReader();
  if (python.isEmpty()) GTEST_SKIP() << "python3-xlrd or python3-openpyxl is not installed";
  MakeMasterDetail();
  for (const QString& name : {QStringLiteral("md.xlsx"), QStringLiteral("md.xls")}) {
    SCOPED_TRACE(name.toStdString());
    ASSERT_TRUE(View()->ExportView(Path(name), false));
    const QJsonObject book = ReadWorkbook(python, Path(name));
    // The file is compared with a freshly filled sheet, so this test covers the writing and
    // reading back; the layout itself is checked in the test above.
    TSpreadSheetExport reference(Grid);
    ASSERT_TRUE(reference.FillSheet());
    const TGridSheet& s = reference.Sheet();
    for (int r = 0; r < s.RowCount(); ++r)
      for (int c = 0; c < s.ColumnCount(); ++c) {
        const TSheetCell* cell = s.CellAt(r, c);
        // The sheet has a text at row 0, column 1, but a merged range shows just its top left
        // cell, so the file must read back empty there.
        const bool covered = r == 0 && c == 1;  // inside the merged range
        EXPECT_EQ(CellOf(book, r, c)[1].toString(), cell && !covered ? cell->Text : QString()) << r << "," << c;
      }
    const QJsonObject fills = book[QStringLiteral("fills")].toObject();
    // The positions are row and column, counted from zero: two master captions, both headers of
    // P1's details and the first header of P3's details in row 8.
    for (const char* at : {"0,0", "0,2", "2,1", "2,2", "8,1"})
      EXPECT_EQ(fills[QString::fromLatin1(at)].toString(), QStringLiteral("C0C0C0")) << at;
    EXPECT_FALSE(fills.contains(QStringLiteral("1,1"))) << "master rows have no background";
    // The reader gives first row, end row, first column, end column, with the ends exclusive. 0,
    // 1, 0, 2 is therefore row 0 over columns 0 and 1.
    EXPECT_EQ(book[QStringLiteral("merges")].toArray(), QJsonArray({QJsonArray({0, 1, 0, 2})}));
  }
}

TEST_F(MasterDetailExportTest, TextGoesToTheSpreadSheetExportAndFailuresGiveFalse) {
  MakeMasterDetail();
  ASSERT_TRUE(View()->ExportViewToText(Path(QStringLiteral("md.txt")), false));
  const QStringList lines = QString::fromUtf8(FileBytes(Path(QStringLiteral("md.txt")))).split(QStringLiteral("\r\n"));
  ASSERT_GE(lines.size(), 3);
  // Seven fields: the marker and six master columns, of which the last four are empty for P1.
  EXPECT_EQ(lines[1], QStringLiteral("-;P1;first;;;;"));
  // The detail header begins with an empty marker field and ends after its own two columns; it is
  // not filled up to the width of the master rows.
  EXPECT_EQ(lines[2], QStringLiteral(";Master;Value"));
  // Nothing to export from, or no name: false and no file.
  EXPECT_FALSE(TSpreadSheetExport(nullptr).ExportToExcel(Path(QStringLiteral("none.xlsx"))));
  EXPECT_FALSE(TSpreadSheetExport(Grid).ExportToExcel(QString()));
  // A grid that was never initialized with a table has nothing to fill a sheet from.
  TQuarloCxGrid unbound;
  EXPECT_FALSE(TSpreadSheetExport(&unbound).ExportToExcel(Path(QStringLiteral("unbound.xlsx"))));
  // A file that cannot be written: false, nothing shown, nothing left.
  SetFileWriteFault([](TFileWriteStep s) { return s == TFileWriteStep::Open ? EACCES : 0; });
  EXPECT_FALSE(TSpreadSheetExport(Grid).ExportToExcel(Path(QStringLiteral("locked.xlsx"))));
  SetFileWriteFault(nullptr);
  EXPECT_TRUE(Dialogs.Messages.isEmpty());
  // Just the text file from the start of the test remains, so none of the four failed calls left
  // anything.
  EXPECT_EQ(FilesInDir(), QStringList({"md.txt"}));
}

TEST_F(MasterDetailExportTest, AnInteractiveExportThatWroteNoFileSaysSoAndOffersNoFileToOpen) {
  MakeMasterDetail();
  // The master-detail workbook cannot be saved (a locked file): its export gives false.
  const QString name = Path(QStringLiteral("locked.xlsx"));
  Dialogs.FileAnswers.push_back(name);
  // A Yes is waiting, so if the offer to open the file were made after all, it would be accepted
  // and show up in Opened.
  Dialogs.MessageAnswers.push_back(mrYes);
  SetFileWriteFault([](TFileWriteStep s) { return s == TFileWriteStep::Open ? EACCES : 0; });
  QString message;
  // The exception is caught by hand because its text is compared. If nothing is thrown, the
  // message stays empty and the comparison fails.
  try {
    View()->ExecuteExportView(QStringLiteral("GridExportTest"));
  } catch (const EQuarloError& e) {
    message = e.Message();
  }
  SetFileWriteFault(nullptr);
  EXPECT_EQ(message.toStdString(),
            QStringLiteral("The grid was not exported to the file %1.").arg(QDir::toNativeSeparators(name)).toStdString());
  EXPECT_TRUE(Dialogs.Messages.isEmpty()) << "no offer to open a file that was not written";
  EXPECT_TRUE(Dialogs.Opened.isEmpty());
  EXPECT_FALSE(QFile::exists(name));
}

TEST_F(ExportTest, InteractiveExportAsksToOpenTheFile) {
  FillRecords();
  MakeGrid();
  for (const bool open : {false, true}) {
    Dialogs.Messages.clear();
    Dialogs.Opened.clear();
    // The name fits the first filter, which the dialog offers first.
    const QString name = Path(open ? QStringLiteral("yes.xlsx") : QStringLiteral("no.xlsx"));
    Dialogs.FileAnswers.push_back(name);
    Dialogs.MessageAnswers.push_back(open ? mrYes : mrNo);
    View()->ExecuteExportView(QStringLiteral("GridExportTest"));
    EXPECT_TRUE(QFile::exists(name));
    // Messages and Opened are cleared in each round, SaveRequests is not, so the second round
    // finds two requests.
    ASSERT_EQ(Dialogs.SaveRequests.size(), open ? 2 : 1);
    EXPECT_EQ(Dialogs.SaveRequests.last().Filters.size(), 5);
    ASSERT_EQ(Dialogs.Messages.size(), 1);
    EXPECT_EQ(Dialogs.Messages[0].Text, QStringLiteral("Do you want to open the exported file now?"));
    EXPECT_EQ(Dialogs.Messages[0].Caption, QStringLiteral("Export"));
    EXPECT_EQ(Dialogs.Opened.size(), open ? 1 : 0);
  }
  // Cancel in the save dialog: nothing asked.
  Dialogs.Messages.clear();
  // Both queued file names are used up by now, and the dialog without an answer counts as
  // cancelled.
  View()->ExecuteExportView(QStringLiteral("GridExportTest"));
  EXPECT_TRUE(Dialogs.Messages.isEmpty());
}

namespace {

// The calls the interactive export makes on the progress window.
class TRecordingProgress : public TNullProgress {
 public:
  void Start(const QString& caption, qint32 max, TQXActionOptions) override { Calls << QStringLiteral("start %1 %2").arg(caption).arg(max); }
  // The numeric caption is recorded as its number and not as the text it stands for, so the
  // expected calls below do not depend on the language.
  void Start(quint16 caption, qint32 max, TQXActionOptions) override { Calls << QStringLiteral("start %1 %2").arg(caption).arg(max); }
  void Stop() override { Calls << QStringLiteral("stop"); }
  void SetActionTxtInc(const QString& text) override { Calls << QStringLiteral("text ") + text; }
  QStringList Calls;
};

}  // namespace

TEST_F(ExportTest, TheProgressWindowRunsAroundTheExportAlsoWhenItFails) {
  FillRecords();
  MakeGrid();
  TRecordingProgress progress;
  // The progress object is local to this test, so the global pointer is put back before the object
  // goes out of scope.
  IQuarloProgress* before = GAction;
  GAction = &progress;
  Dialogs.FileAnswers.push_back(Path(QStringLiteral("p.xlsx")));
  Dialogs.MessageAnswers.push_back(mrNo);
  View()->ExecuteExportView(QStringLiteral("GridExportTest"));
  EXPECT_EQ(progress.Calls, QStringList({"start 2438 1", "text Export...", "stop"}));
  progress.Calls.clear();
  SetFileWriteFault([](TFileWriteStep s) { return s == TFileWriteStep::Write ? ENOSPC : 0; });
  // No message answer is queued this time, as the failure comes before the question whether to
  // open the file.
  Dialogs.FileAnswers.push_back(Path(QStringLiteral("q.xlsx")));
  EXPECT_THROW(View()->ExecuteExportView(QStringLiteral("GridExportTest")), EQuarloError);
  SetFileWriteFault(nullptr);
  GAction = before;
  // The same three calls as in the successful run: the stop is made although the exception leaves
  // the export.
  EXPECT_EQ(progress.Calls, QStringList({"start 2438 1", "text Export...", "stop"}));
  EXPECT_FALSE(QFile::exists(Path(QStringLiteral("q.xlsx"))));
}
