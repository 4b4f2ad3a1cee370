// The spreadsheet adapter: sheets and captions, tables written into a sheet and read back
// from one, the export of a laid-out table, the files it writes (read back by openpyxl) and
// the workbook reader's refusals.
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include "ReportTestSupport.h"
#include "base/EXT_EXC.h"
#include "base/FakeDialogs.h"
#include "base/FormatSettings.h"
#include "base/NumberText.h"
#include "base/Quarlo.Shell.h"
#include "base/StringList.h"
#include "base/SysFormat.h"
#include "graphics/reportmodel/Quarlo.ExcelAdapter.h"
#include "graphics/reportmodel/Quarlo.ReportExport.h"
#include "graphics/reportmodel/TG_GraphicDrawReport.h"
#include "platform/DateTime.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableStructure.h"

namespace {

// Workbooks are built in memory through the adapter, saved into a temporary folder, and checked
// either by loading them back with the adapter itself or by an external Python reader that knows
// nothing of this code. The fixtures build on each other: one pins the global format settings to
// German, and the one derived from it adds three typed columns and a report table to export.
// Expected decimal commas, date patterns and the CSV text depend on those settings, so they are
// set before a test body runs and put back afterwards. Cell rows and columns count from zero in
// the adapter, while the Python reader answers with spreadsheet references such as B2, which is
// row 1, column 1.
TDateTime Date(int y, int m, int d) {
  TDateTime v = 0;
  // The success flag is not passed on, so callers must give a real calendar date.
  TryEncodeDate(quint16(y), quint16(m), quint16(d), v);
  return v;
}

// Gives the table a structure up front, so that a test can either add its own field definitions or
// hand the empty table to SheetToTable, which creates the fields itself.
TQuarloPtr<TGClass_Table> NewTable() {
  auto t = TGClass_Table::CreateRoot();
  t->InitQuarloClass(TGClass_TableStructure::StaticClass(), 1);
  return t;
}

// The workbook as openpyxl reads it: per sheet its title and each non-empty cell with its
// value, data type, number format and horizontal alignment.
QJsonObject ReadWithOpenpyxl(const QString& AFile) {
  // JSON has no datetime type, hence the isoformat step: a date cell arrives as text such as
  // 2024-03-11T00:00:00. Keys have the form "Sheet1!A2". Cells without a value are skipped, so
  // looking one up later gives an empty array.
  const QString script = QStringLiteral(
      "import json, sys, openpyxl, datetime\n"
      "wb = openpyxl.load_workbook(sys.argv[1])\n"
      "out = {'sheets': wb.sheetnames, 'cells': {}}\n"
      "for ws in wb.worksheets:\n"
      "  for row in ws.iter_rows():\n"
      "    for c in row:\n"
      "      if c.value is None: continue\n"
      "      v = c.value\n"
      "      if isinstance(v, datetime.datetime): v = v.isoformat()\n"
      "      out['cells'][ws.title + '!' + c.coordinate] = [v, c.data_type, c.number_format, c.alignment.horizontal]\n"
      "print(json.dumps(out))\n");
  QProcess python;
  // With -c the script is sys.argv[0]'s place and the file name becomes sys.argv[1], so no shell
  // quoting of the path is involved.
  python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, AFile});
  // waitForFinished also returns false when the interpreter cannot be started or takes longer than
  // 60 seconds. A fatal assertion cannot be used in a function that returns a value, so the
  // failure is recorded and an empty object returned, on which the callers' lookups find nothing.
  if (!python.waitForFinished(60000) || python.exitCode() != 0) {
    ADD_FAILURE() << python.readAllStandardError().toStdString();
    return {};
  }
  return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}

// The format settings are global to the process, so the previous ones are saved before German is
// set and restored in TearDown. Without that, later tests in the same run would parse and print
// numbers and dates the German way.
class ExcelAdapter : public ReportTest {
 protected:
  void SetUp() override {
    ReportTest::SetUp();
    old = FormatSettings();
    SetFormatSettings(TFormatSettings::German());
  }
  void TearDown() override { SetFormatSettings(old); }
  TFormatSettings old;
  // Created anew for each test and deleted with the fixture, so files of one test cannot be seen
  // by another.
  QTemporaryDir dir;
};

TEST_F(ExcelAdapter, SheetsAndTheirCaptions) {
  TExcelAdapter a;
  EXPECT_EQ(a.SheetCount(), 1);
  EXPECT_EQ(a.ActiveSheet().Caption, QStringLiteral("Sheet1"));
  // The index counts from zero and may lie beyond the last sheet: asking for sheet 2 of a
  // one-sheet workbook adds the two sheets in between, with numbered default captions.
  a.SetActiveWorksheet(2);
  EXPECT_EQ(a.SheetCount(), 3);
  EXPECT_EQ(a.ActiveSheetIndex(), 2);
  EXPECT_EQ(a.Sheet(1).Caption, QStringLiteral("Sheet2"));
  EXPECT_EQ(a.Sheet(2).Caption, QStringLiteral("Sheet3"));
  // Two caption rules apply at once: the slash, which a sheet name may not hold, becomes a space,
  // and the text is cut to 31 characters, which here ends exactly after "of".
  a.SetActiveWorkSheetCaption(QStringLiteral("Borehole B1/2 with a caption of forty!"));
  EXPECT_EQ(a.ActiveSheet().Caption, QStringLiteral("Borehole B1 2 with a caption of"));
  EXPECT_EQ(a.ActiveSheet().Caption.size(), 31);
  a.SetActiveWorksheet(0);
  // Differs from the caption of sheet 1 only in case, and is still refused as a duplicate; the
  // sheet keeps its old caption.
  a.SetActiveWorkSheetCaption(QStringLiteral("sheet2"));
  EXPECT_EQ(a.ActiveSheet().Caption, QStringLiteral("Sheet1")) << "a caption another sheet has is not taken";
  TStringList list;
  // An entry already in the list stays and the captions are put in around it in sorted order: the
  // renamed third sheet comes first although it is last in the workbook.
  list.Add(QStringLiteral("sheet3"));
  a.GetSheets(list);
  EXPECT_EQ(list.Text(), QStringLiteral("Borehole B1 2 with a caption of\r\nSheet1\r\nSheet2\r\nsheet3\r\n"));
  // Sheet 0 was active before GetSheets, so the call moves the active sheet; code that goes on
  // writing afterwards must select its sheet again.
  EXPECT_EQ(a.ActiveSheetIndex(), 2);
  // Default captions follow the language at the moment an adapter is constructed. The setting need
  // not be put back, since the base SetUp selects English before each test.
  UserLanguage = gstr_german;
  TExcelAdapter german;
  EXPECT_EQ(german.ActiveSheet().Caption, QStringLiteral("Tabelle1"));
}

TEST_F(ExcelAdapter, TablesWrittenIntoASheet) {
  auto t = NewTable();
  TGClass_FieldDefs* f = t->TableStructure()->FieldDefs();
  f->AddTextFieldDef(QStringLiteral("NAME"), 20, QStringLiteral("Name"));
  f->AddDoubleFieldDef(QStringLiteral("DEPTH"), QStringLiteral("Depth"));
  f->AddDateFieldDef(QStringLiteral("DAY"), QStringLiteral("Day"));
  f->AddTimeStampFieldDef(QStringLiteral("AT"), QStringLiteral("At"));
  TGClass_Record* r = t->AppendRecord();
  r->SetValue(0, QStringLiteral("B1"));
  r->SetValueReal(1, 2.5);
  r->SetValueDate(2, Date(2024, 3, 12));
  r->SetValueTimeStamp(3, Date(2024, 3, 12) + 0.5);
  // Only the date is set, so the other three fields have no value and should produce no cells.
  TGClass_Record* n = t->AppendRecord();
  // Day -3 lies before the zero date, where a spreadsheet has no serial number for a date.
  n->SetValueDate(2, -3);
  TExcelAdapter a;
  a.ConnectTable(t.get(), 1, QString());
  // The second call continues below the first in the same sheet and does not repeat the header:
  // row 0 holds the names, rows 1 and 2 the first pass, rows 3 and 4 the second.
  a.ConnectTable(t.get(), 1, QString());
  const TSpreadSheetSheet& s = a.ActiveSheet();
  EXPECT_EQ(s.RowCount(), 5) << "one header, then both tables";
  EXPECT_EQ(a.GetValue(0, 0), QStringLiteral("NAME"));
  EXPECT_EQ(a.GetValue(3, 0), QStringLiteral("B1"));
  EXPECT_EQ(s.Cell(1, 1)->DataType, cdtFloat);
  EXPECT_EQ(s.Cell(1, 1)->Value, 2.5);
  EXPECT_EQ(s.Cell(1, 2)->DataType, cdtDateTime);
  EXPECT_EQ(s.Cell(1, 2)->FormatCode, FormatSettings().ShortDateFormat);
  EXPECT_EQ(s.Cell(1, 3)->FormatCode, FormatSettings().ShortDateFormat + u' ' + FormatSettings().LongTimeFormat);
  EXPECT_EQ(s.Cell(2, 0), nullptr) << "a field without value is left out";
  EXPECT_EQ(s.Cell(2, 2)->DataType, cdtString) << "a negative date as its text";
  EXPECT_EQ(s.Cell(2, 2)->Text, FormatDateTime(FormatSettings().ShortDateFormat, -3));
  EXPECT_EQ(s.Cell(2, 2)->FormatCode, FormatSettings().ShortDateFormat);
  TExcelAdapter longNames;
  // The second argument chooses the header: 1 writes the short field names, 3 the long ones, and 0
  // none, so that the data starts in row 0.
  longNames.ConnectTable(t.get(), 3, QString());
  EXPECT_EQ(longNames.GetValue(0, 1), QStringLiteral("Depth"));
  TExcelAdapter none;
  none.ConnectTable(t.get(), 0, QString());
  EXPECT_EQ(none.GetValue(0, 0), QStringLiteral("B1"));
}

TEST_F(ExcelAdapter, ASheetReadIntoATable) {
  TExcelAdapter a;
  TSpreadSheetSheet& s = a.ActiveSheet();
  // The fourth column has data but no header, and is there to show that such a column is left out
  // of the table.
  const char* heads[] = {"Time", "Taken", "Day", nullptr, "Note", "Count"};
  for (int c = 0; c < 6; ++c)
    if (heads[c]) s.CreateCell(0, c).SetText(QString::fromLatin1(heads[c]));
  const auto put = [&](int r, int c, double v, const QString& code) {
    TSpreadSheetCell& cell = s.CreateCell(r, c);
    cell.SetFloat(v);
    cell.FormatCode = code;
  };
  // Both values of this column are pure times, so it becomes a text field just wide enough for
  // "hh:mm": 0.25 of a day is read as "06:00", five characters.
  put(1, 0, 0.25, QStringLiteral("hh:mm"));
  put(2, 0, 0.5, QStringLiteral("hh:mm"));
  put(1, 1, Date(2024, 3, 12), QStringLiteral("dd.mm.yyyy"));
  // One cell with a time of day is enough to make the whole column a timestamp; the next column
  // holds whole days only and becomes a date.
  put(2, 1, Date(2024, 3, 13) + 0.5, QStringLiteral("dd.mm.yyyy hh:mm"));
  put(1, 2, Date(2024, 3, 12), QStringLiteral("dd.mm.yyyy"));
  put(2, 2, Date(2024, 3, 14), QStringLiteral("dd.mm.yyyy"));
  s.CreateCell(1, 3).SetText(QStringLiteral("no header"));
  s.CreateCell(1, 4).SetText(QStringLiteral(" sand "));
  // A number under a text makes the column mixed, so it is read as text of length 255. The column
  // after it holds a lone number and is read as text too, from which GetValueReal still gets 3.25.
  put(2, 4, 7, QString());
  put(1, 5, 3.25, QString());
  // through the file, so that the reader reads what the writer wrote
  const QString file = a.SaveToFile(dir.filePath(QStringLiteral("in.xlsx")));
  TExcelAdapter read;
  read.LoadFromFile(file);
  auto t = NewTable();
  // The sheet is found whatever the case of its name. The flag takes row 0 as headers, which
  // leaves two records from three rows.
  read.SheetToTable(QStringLiteral("SHEET1"), true, t.get());
  TGClass_FieldDefs* f = t->TableStructure()->FieldDefs();
  ASSERT_EQ(f->Count(), 5);
  const struct {
    const char* Name;
    const char* Long;
    TQuarloFieldType Type;
    // Field names carry the sheet position, counted from one, so the skipped fourth column leaves
    // a gap between Col003 and Col005. A length of -1 means that the length is not checked.
    int Len;
  } fields[] = {{"Col001", "Time", quardft_Text, 5},
                {"Col002", "Taken", quardft_TimeStamp, -1},
                {"Col003", "Day", quardft_Date, -1},
                {"Col005", "Note", quardft_Text, 255},
                {"Col006", "Count", quardft_Text, 255}};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(f->Field(i)->Field_Name(), QString::fromLatin1(fields[i].Name));
    EXPECT_EQ(f->Field(i)->Field_Long(), QString::fromLatin1(fields[i].Long));
    EXPECT_EQ(f->Field(i)->FieldType(), fields[i].Type) << fields[i].Name;
    if (fields[i].Len > 0) { EXPECT_EQ(f->Field(i)->Field_Len(), fields[i].Len) << fields[i].Name; }
  }
  ASSERT_EQ(t->RecordCount(), 2);
  EXPECT_EQ(t->GetRecord(0)->GetValue(0), QStringLiteral("06:00"));
  EXPECT_EQ(t->GetRecord(1)->GetValueTimeStamp(1), Date(2024, 3, 13) + 0.5);
  EXPECT_EQ(t->GetRecord(1)->GetValueDate(2), Date(2024, 3, 14));
  // Field index 3 is the sheet's fifth column, because the column without a header takes no field;
  // the spaces around "sand" are trimmed on reading.
  EXPECT_EQ(t->GetRecord(0)->GetValue(3), QStringLiteral("sand"));
  EXPECT_EQ(t->GetRecord(1)->GetValueReal(3), 7);
  EXPECT_EQ(t->GetRecord(0)->GetValueReal(4), 3.25);
  EXPECT_EQ(t->TableStructure()->Description()->Tab_Desc(), QStringLiteral("Sheet1"));
  EXPECT_EQ(read.FindStrValue(4, QStringLiteral("Note")), 0);
  // The text does stand in row 1 of this column, but the empty header cell above it ends the
  // search.
  EXPECT_EQ(read.FindStrValue(3, QStringLiteral("no header")), -1) << "the search stops at the first empty cell";
  EXPECT_EQ(read.GetValue(99, 0), QString());
  EXPECT_EQ(read.GetValue(0, 99), QString());
}

// The three columns cover the three ways a header is found: from the title, from the column name,
// which goes before the title, and, with neither set, from the text macro without its dollar
// signs.
class ReportExport : public ExcelAdapter {
 protected:
  // Three columns (text, numeric, date) and lines of the given texts.
  void SetUp() override {
    ExcelAdapter::SetUp();
    AddCol(300, QStringLiteral("Sample"))->ColParams()->SetHorAlign(1);
    TGClass_ReportCol* n = AddCol(200, QStringLiteral("Water\r\ncontent"));
    // Format 2 marks the column as numeric and 4, below, as a date. The exporter uses this to
    // decide which texts to convert.
    n->ColParams()->SetCellTextFormat(2);
    n->ColParams()->SetColumnName(QStringLiteral("WC"));
    AddCol(200)->ColParams()->SetCellTextFormat(4);
    cols->Column(2)->SetText(QStringLiteral("$SMP:DATE$"));
    table = TGClass_GraphicDrawReport::CreateRoot();
    table->RefreshColumnDefaults(cols.get());
  }
  // Cells get plain text in column order and no type of their own; whatever type the sheet shows
  // was derived during the export.
  void Line(const QStringList& Texts) {
    TGClass_GReportLine* line = table->Lines()->AddLine();
    for (const QString& t : Texts) line->Cells()->AddCell()->SetCellText(t);
  }
  TQuarloPtr<TGClass_GraphicDrawReport> table;
};

TEST_F(ReportExport, CellsTypedByTheirColumn) {
  // Conversion goes by column and by text: "3,50" becomes 3.5 with two decimals in its format
  // code, while "12" has no decimals and gets no code. Texts that do not parse, such as "soon" or
  // "n/a", stay strings, and the formula-like text in the text column is not touched.
  Line({QStringLiteral("=1+2"), QStringLiteral("3,50"), QStringLiteral("12.03.2024")});
  Line({QStringLiteral("a\rb"), QStringLiteral("12"), QStringLiteral("soon")});
  Line({QStringLiteral("x"), QStringLiteral("n/a"), QString()});
  table->Line(2)->Cell(0)->CellDesignNeeded()->Font()->SetSpecialHorAlign(2);
  TExcelAdapter a;
  // The result is the next free row. Without a table nothing is written and the start row 7 comes
  // back; with one, the header and three lines starting at row 0 give 4.
  EXPECT_EQ(ExportReportToSpreadsheet(nullptr, cols.get(), a, 0, 7), 7);
  EXPECT_EQ(ExportReportToSpreadsheet(table.get(), cols.get(), a, 0, 0), 4);
  const TSpreadSheetSheet& s = a.ActiveSheet();
  EXPECT_EQ(a.GetValue(0, 0), QStringLiteral("Sample"));
  EXPECT_EQ(a.GetValue(0, 1), QStringLiteral("WC"));
  EXPECT_EQ(a.GetValue(0, 2), QStringLiteral("SMP:DATE"));
  EXPECT_EQ(s.Cell(1, 1)->DataType, cdtFloat);
  EXPECT_EQ(s.Cell(1, 1)->Value, 3.5);
  EXPECT_EQ(s.Cell(1, 1)->FormatCode, QStringLiteral("#0.00"));
  EXPECT_EQ(s.Cell(2, 1)->Value, 12);
  EXPECT_EQ(s.Cell(2, 1)->FormatCode, QString());
  EXPECT_EQ(s.Cell(3, 1)->DataType, cdtString);
  EXPECT_EQ(s.Cell(1, 2)->DataType, cdtDateTime);
  EXPECT_EQ(s.Cell(1, 2)->Value, Date(2024, 3, 12));
  EXPECT_EQ(s.Cell(2, 2)->DataType, cdtString);
  EXPECT_EQ(s.Cell(2, 0)->Text, QStringLiteral("a\nb"));
  EXPECT_EQ(s.Cell(1, 0)->HorAlign, ssahCenter);
  EXPECT_EQ(s.Cell(3, 0)->HorAlign, ssahRight) << "a cell's own design decides";
  EXPECT_EQ(s.Cell(1, 1)->HorAlign, ssahLeft);
  EXPECT_EQ(s.Cell(1, 0)->Text, QStringLiteral("=1+2"));
  // below other content: no title row
  EXPECT_EQ(WriteReportTableToSheet(table.get(), 1, 5, a, TStringList()), 8);
  EXPECT_EQ(a.ActiveSheetIndex(), 1);
  EXPECT_EQ(a.ActiveSheet().Cell(0, 0), nullptr);
  EXPECT_EQ(a.GetValue(5, 0), QStringLiteral("=1+2"));
  // Unlike ExportReportToSpreadsheet, this function reports a missing table with -1 and not with
  // the start row.
  EXPECT_EQ(WriteReportTableToSheet(nullptr, 1, 5, a, TStringList()), -1);

  TStringList lines;
  ExportReportSeparated(table.get(), cols.get(), lines, u';');
  EXPECT_EQ(lines[0], QStringLiteral("Sample;WC;SMP:DATE"));
  // The line break inside the cell turns into a space here, because a separated line must stay one
  // line; the spreadsheet cell above kept it as a newline.
  EXPECT_EQ(lines[2], QStringLiteral("a b;12;soon"));
  TStringList titles;
  // With the name cleared the title takes over, and its CR LF pair becomes one space, not two.
  cols->Column(1)->ColParams()->SetColumnName(QString());
  ExportColumnTitles(cols.get(), titles);
  EXPECT_EQ(titles[1], QStringLiteral("Water content"));
}

// Three pages' lines with wrapped texts and a joined footer, in the file a user gets.
TEST_F(ReportExport, TheFileAUserGetsAsOpenpyxlReadsIt) {
  // Each page takes four lines and one page-break line. After the header in row 1 the pages fill
  // rows 2 to 5, 7 to 10 and 12 to 15, with breaks in 6, 11 and 16, so the footer lands in row 17.
  for (int page = 0; page < 3; ++page) {
    for (int i = 0; i < 4; ++i)
      Line({QStringLiteral("B%1-%2 silty sand,\rgrey").arg(page + 1).arg(i + 1), FloatToStrFixed(10.25 + i, 2),
            QStringLiteral("%1.03.2024").arg(10 + i)});
    table->Lines()->AddNewPageCommand();
  }
  TGClass_GReportLine* footer = table->Lines()->AddLine();
  footer->IsFooterLine = true;
  // 500 is the width of the first two columns together, yet the sheet places cells by their order:
  // the mean goes to B17, not C17, and is converted as a number because column B is numeric.
  footer->Cells()->AddDesignCell(500, QStringLiteral("Mean"));
  footer->Cells()->AddDesignCell(200, FloatToStrFixed(11.75, 3));
  TExcelAdapter a;
  ExportReportToSpreadsheet(table.get(), cols.get(), a, 0, 0);
  a.SetActiveWorkSheetCaption(QStringLiteral("Report B1/B2"));
  const QString written = a.SaveToFile(dir.filePath(QStringLiteral("report.xls")));
  EXPECT_EQ(written, dir.filePath(QStringLiteral("report.xlsx"))) << "an .xls name is written as .xlsx";
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("report.xls"))));
  const QJsonObject book = ReadWithOpenpyxl(written);
  EXPECT_EQ(book.value("sheets").toArray(), QJsonArray{QStringLiteral("Report B1 B2")});
  const QJsonObject c = book.value("cells").toObject();
  // A reference without a value gives an empty array, which is how the page-break row is checked
  // below.
  const auto cell = [&](const char* ref) { return c.value(QStringLiteral("Report B1 B2!") + QLatin1String(ref)).toArray(); };
  EXPECT_EQ(cell("A1")[0].toString(), QStringLiteral("Sample"));
  EXPECT_EQ(cell("A2")[0].toString(), QStringLiteral("B1-1 silty sand,\ngrey"));
  EXPECT_EQ(cell("A2")[3].toString(), QStringLiteral("center"));
  EXPECT_EQ(cell("B2")[0].toDouble(), 10.25);
  EXPECT_EQ(cell("B2")[1].toString(), QStringLiteral("n"));
  EXPECT_EQ(cell("B2")[2].toString(), QStringLiteral("#0.00"));
  // Row 3 is the second data line, whose date is built as 10 + 1, the 11th of March.
  EXPECT_EQ(cell("C3")[0].toString(), QStringLiteral("2024-03-11T00:00:00"));
  EXPECT_EQ(cell("C3")[2].toString(), QStringLiteral("dd.MM.yyyy"));
  EXPECT_EQ(cell("A17")[0].toString(), QStringLiteral("Mean"));
  EXPECT_EQ(cell("B17")[2].toString(), QStringLiteral("#0.000"));
  EXPECT_EQ(cell("A6"), QJsonArray()) << "a page-break line holds no text";
  EXPECT_EQ(cell("A15")[0].toString(), QStringLiteral("B3-4 silty sand,\ngrey"));
  // the system's own reader reads the same
  TExcelAdapter read;
  read.LoadFromFile(written);
  EXPECT_EQ(read.ActiveSheet().Caption, QStringLiteral("Report B1 B2"));
  EXPECT_EQ(read.ActiveSheet().Cell(1, 1)->FormatCode, QStringLiteral("#0.00"));
  EXPECT_EQ(read.ActiveSheet().Cell(1, 0)->HorAlign, ssahCenter);
  EXPECT_EQ(read.ActiveSheet().Cell(2, 2)->DataType, cdtDateTime);
}

TEST_F(ExcelAdapter, ATextBeginningWithAnEqualsSignStaysText) {
  TExcelAdapter a;
  a.ActiveSheet().CreateCell(0, 0).SetText(QStringLiteral("=HYPERLINK(\"http://x\",\"y\")"));
  a.ActiveSheet().CreateCell(1, 0).SetText(QStringLiteral("=1+2"));
  const QString file = a.SaveToFile(dir.filePath(QStringLiteral("eq.xlsx")));
  const QJsonObject c = ReadWithOpenpyxl(file).value("cells").toObject();
  EXPECT_EQ(c.value("Sheet1!A2").toArray()[0].toString(), QStringLiteral("=1+2"));
  // Type "s" is the point of the check: openpyxl reports "f" for a formula, and the cell's text
  // alone would look the same in both cases.
  EXPECT_EQ(c.value("Sheet1!A2").toArray()[1].toString(), QStringLiteral("s"));
  EXPECT_EQ(c.value("Sheet1!A1").toArray()[1].toString(), QStringLiteral("s"));
  TExcelAdapter csv;
  csv.ActiveSheet().CreateCell(0, 0).SetText(QStringLiteral("a;b"));
  csv.ActiveSheet().CreateCell(0, 1).SetFloat(2.5);
  const QString csvFile = csv.SaveToFile(dir.filePath(QStringLiteral("t.csv")));
  QFile in(csvFile);
  ASSERT_TRUE(in.open(QIODevice::ReadOnly));
  // The file extension selects delimited text. The field holding the separator is quoted, whereas
  // 2,5 needs no quotes, since under the German settings the comma is the decimal sign and the
  // semicolon the separator.
  EXPECT_EQ(in.readAll(), QByteArray("\"a;b\";2,5\r\n"));
}

TEST_F(ExcelAdapter, OnlyTheFileJustWrittenIsOpened) {
  // Must exist before the first call, so that requests to open a file are recorded in Opened and
  // no program is started.
  TFakeDialogs fake;
  TExcelAdapter a;
  const QString other = dir.filePath(QStringLiteral("other.xlsx"));
  {
    // The file really exists, so that the refusal cannot be put down to a missing file.
    QFile f(other);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  EXPECT_FALSE(a.CheckShowExcelFile(other)) << "nothing written yet";
  const QString file = a.SaveToFile(dir.filePath(QStringLiteral("mine.xlsx")));
  EXPECT_FALSE(a.CheckShowExcelFile(other));
  EXPECT_FALSE(a.CheckShowExcelFile(QStringLiteral("/bin/sh")));
  EXPECT_TRUE(fake.Opened.isEmpty());
  // Whether a program is registered for xlsx depends on the machine running the test, so the
  // expected result is asked for and not fixed.
  const bool known = HasAssociatedProgram(QStringLiteral("xlsx"));
  EXPECT_EQ(a.CheckShowExcelFile(file), known);
  EXPECT_EQ(fake.Opened.size(), known ? 1 : 0);
  if (known) { EXPECT_EQ(fake.Opened[0], QUrl::fromLocalFile(file)); }
  // This is now the file just written, and it is still refused: the kind of file counts as well as
  // its origin.
  const QString exe = a.SaveToFile(dir.filePath(QStringLiteral("run.sh")));
  EXPECT_FALSE(a.CheckShowExcelFile(exe)) << "only spreadsheets and delimited text";
}

TEST_F(ExcelAdapter, DamagedWorkbooksAreRefused) {
  TExcelAdapter a;
  a.ActiveSheet().CreateCell(0, 0).SetText(QStringLiteral("kept"));
  QFile f(a.SaveToFile(dir.filePath(QStringLiteral("good.xlsx"))));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray good = f.readAll();
  // Four kinds of damage: no bytes at all, a ZIP signature followed by junk, a genuine workbook
  // cut in half, which loses the ZIP directory at its end, and bytes that are no archive.
  const QByteArray inputs[] = {QByteArray(), QByteArray("PK\x03\x04 not really"), good.left(good.size() / 2),
                               QByteArray(100, 'x')};
  for (const QByteArray& bytes : inputs) {
    try {
      a.LoadFromBytes(bytes, QStringLiteral("bad.xlsx"));
      ADD_FAILURE() << "accepted " << bytes.size() << " bytes";
    } catch (const EQuarloError& e) {
      EXPECT_EQ(e.QXError(), QX_SpreadsheetUnreadable);
    }
    // Reading must therefore succeed completely before the present content is replaced; a loader
    // that cleared the workbook first would fail here.
    EXPECT_EQ(a.GetValue(0, 0), QStringLiteral("kept")) << "the workbook stays as it was";
  }
  EXPECT_THROW(a.LoadFromFile(dir.filePath(QStringLiteral("missing.xlsx"))), EQuarloError);
  // Missing folders are not created on saving; the caller gets the exception.
  EXPECT_THROW(a.SaveToFile(dir.filePath(QStringLiteral("no/such/folder/x.xlsx"))), EQuarloError);
}

}  // namespace
