// The report-table element's answers besides its drawing: the AGS lines (heading block and
// quoted data rows), the spreadsheet export read back by openpyxl, the portal link areas at
// the drawn cell boxes with their encoded requests, the plain text, the legend entries, the
// list-comparison macro values, the hit test; and the drawing of cell backgrounds, aligned
// texts and bar-code cells.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "../../objects/ObjectFixture.h"
#include "base/FormatSettings.h"
#include "base/StringList.h"
#include "graphics/charts/TG_MesdataInvidList.h"
#include "graphics/elements/ElementTestSupport.h"
#include "graphics/elements/TG_DrawText.h"
#include "graphics/pages/TG_GraphicPage.h"
#include "graphics/pages/TG_LinkMapItems.h"
#include "graphics/pages/TG_QLLinks.h"
#include "graphics/pages/TG_ScaleParams.h"
#include "graphics/primitives/TG_SignOutLine.h"
#include "graphics/reportmodel/Quarlo.ExcelAdapter.h"
#include "graphics/reportmodel/TG_ReportKinds.h"
#include "graphics/reports/GraphicReportClasses.h"
#include "graphics/reports/TG_DrawReport.h"
#include "objectdata/ObjectDataClasses.h"
#include "objectdata/TG_QuarloObjectsCache.h"
#include "objectmodel/TG_QuarloTree.h"
#include "objectmodel/TG_ValueLists.h"
#include "objecttypes/TG_Selectors.h"
#include "objectmodel/TG_StringResources.h"
#include "objects/ObjectClasses.h"
#include "objecttypes/TG_ObjectTypeVars.h"
#include "platform/DeviceContext.h"

namespace {

// The frame of the element: its objects and what generation needs.
class TGClass_ExportTestFrame : public TGClass_GraphicElementar, public IQuarloGraphicGroup, public IQuarloObjectFrame {
  QUARLO_CLASS(TGClass_ExportTestFrame, TGClass_GraphicElementar)
  QUARLO_PROPERTIES((Child, 1, Basic, TGClass_GraphicBasic))
 public:
  // Count and lookup both read Objects directly, so an object added in the middle of a test counts
  // from the next call on, and clearing the vector leaves the frame without data.
  qint32 GetDATA_ObjectCount() override { return qint32(Objects.size()); }
  // The lower bound is tested as well, because the index is signed: -1 or an index equal to the
  // count gives null instead of reading outside the vector.
  TG_Quarlo* DATA_GetObject(qint32 AIndex) override {
    return AIndex >= 0 && AIndex < GetDATA_ObjectCount() ? Objects[size_t(AIndex)].get() : nullptr;
  }
  TGClass_ScaleParams* INFO_GetScaleParams() override { return Scale.get(); }
  TG_Quarlo* GetDATA_MesData() override { return MesData.get(); }
  // The object leaves its smart pointer here and is known only through the wrapper's raw pointer
  // afterwards; the hold flag is set in the same step. The vector then owns the wrapper, so the
  // pointers handed out by DATA_GetObject end with the entry.
  void AddObject(TQuarloPtr<TGClass_QuarloObject> AObject) {
    auto loaded = TGClass_LoadedQuarloObject::CreateRoot();
    loaded->LoadedObject = AObject.release();
    loaded->HoldQuarloObjectInstance = true;
    Objects.push_back(std::move(loaded));
  }
  std::vector<TQuarloPtr<TGClass_LoadedQuarloObject>> Objects;
  TQuarloPtr<TGClass_ScaleParams> Scale = TGClass_ScaleParams::CreateRoot();
  TQuarloPtr<TGClass_MesdataInvidList> MesData = TGClass_MesdataInvidList::CreateRoot();

 protected:
  TGClass_ExportTestFrame() = default;
};

// Copies the list into a Qt list, so that a whole export can be compared in one EXPECT_EQ and a
// mismatch shows in one message.
QStringList Lines(const TStringList& AList) {
  QStringList out;
  for (int i = 0; i < AList.Count(); ++i) out << AList[i];
  return out;
}

class ReportExports : public ::testing::Test {
 protected:
  // Builds the surroundings from the outside in: resources and class tables first, then the
  // graphic with its page, the frame and the element. NewElement reads frame, so the frame has to
  // exist before the last line.
  void SetUp() override {
    LoadAllStringResources();
    UserLanguage = gstr_english;
    RegisterObjectClasses();
    RegisterObjectDataClasses();
    RegisterGraphicReportClasses();
    RegisterQuarloClassTable({{TGClass_ExportTestFrame::StaticClass(), QuarloNoForms, 60930},
                              {elementtest::TGClass_GeoGraphic::StaticClass(), QuarloNoForms, 60931}});
    graphic = elementtest::TGClass_GeoGraphic::CreateRoot();
    graphic->UsePage();
    frame = TGClass_ExportTestFrame::CreateRoot();
    frame->ParentQuarlo = graphic.get();
    element = NewElement();
  }
  // The position set here is the base of the expected coordinates further down: x starts at 100
  // and y at 200. A test may ask for a second element; it hangs under the same frame and shares
  // its data.
  TQuarloPtr<TGClass_DrawReport> NewElement() {
    auto e = TGClass_DrawReport::CreateRoot();
    e->ParentQuarlo = frame.get();
    e->Basic()->SetXPos(100);
    e->Basic()->SetYPos(200);
    e->Basic()->SetYWide(2000);
    return e;
  }
  // Columns of the given widths and titles, a table of the given cell texts, laid out.
  void Table(TGClass_DrawReport& AElement, const QList<int>& AWidths, const QList<QStringList>& ARows,
             const QStringList& ATitles = {}) {
    // Replaces the columns of the report definition. Anything a test sets on a definition column,
    // such as a title used as heading block, has to be set after this call, since FreeAll drops
    // the earlier columns.
    TGClass_ReportCols* cols = AElement.Report()->ReportCols();
    cols->FreeAll();
    for (int c = 0; c < AWidths.size(); ++c) {
      TGClass_ReportCol* col = cols->AddColumn();
      col->ColParams()->SetColumnWidth(quint16(AWidths[c]));
      // Fewer titles than widths are allowed; the remaining columns keep the title they were
      // created with.
      if (c < ATitles.size()) col->ColParams()->SetColumnTitle(ATitles[c]);
    }
    // The grid is organised by column while the callers write rows, so the texts are transposed
    // here. A row shorter than the width list is filled up with empty texts, which gives the
    // columns equal numbers of cells: {"a"} in a table of two columns becomes "a" and an empty
    // cell.
    auto grid = TGClass_GReport::CreateRoot();
    for (int c = 0; c < AWidths.size(); ++c) {
      TGClass_GReportCells* cells = grid->Columns()->AddColumn()->Cells();
      for (const QStringList& row : ARows) cells->AddCell()->SetCellText(c < row.size() ? row[c] : QString());
    }
    // The grid is local and ends with this method. What the tests look at later is the laid-out
    // report inside the element.
    AElement.LayoutGReport(grid.get());
    AElement.CalcDraw();
    // Fatal assertions need a function returning void, which is why the table is not handed back.
    // A failure leaves this helper only, not the test that called it.
    ASSERT_TRUE(AElement.CalcOK);
  }
  // Line and column count from 0 in the laid-out report of the main element, not in the
  // definition; Table has to have run before.
  TGClass_GReportCell* Cell(int ALine, int ACol) const {
    return element->GraphicDrawReport()->Line(ALine)->Cell(ACol);
  }
  // Parents are linked by raw pointers. Members are destroyed in reverse order of declaration, so
  // the element goes before its frame and the frame before the graphic; keep this order.
  TQuarloPtr<elementtest::TGClass_GeoGraphic> graphic;
  TQuarloPtr<TGClass_ExportTestFrame> frame;
  TQuarloPtr<TGClass_DrawReport> element;
  // Drawing and expectations use this same mapping, so a position converted with ConWX or ConWY
  // can be compared with the recorded device calls directly.
  const TWO_System world = TWO_System::CreatePage(2100, 2970);
};

// --- AGS ------------------------------------------------------------------------------------------

TEST(ReportAGS, EachFieldIsQuotedWithItsQuotesDoubled) {
  // Every case is one table line: the cell texts going in and the rows coming out. In the first
  // case the break inside the last cell ends the row, so four cells give the row up to "x" and a
  // second row holding only "y".
  struct {
    const char* Name;
    QStringList Cells;
    QStringList Rows;
  } cases[] = {
      {"a comma, a quote and a line break",
       {"DATA", "a,b", "say \"hi\"", "x\r\ny"},
       {"\"DATA\",\"a,b\",\"say \"\"hi\"\"\",\"x\"", "\"y\""}},
      {"leading empty cells add no field, later ones do", {"", "", "A", "", "B"}, {"\"A\",\"\",\"B\""}},
      {"the definition's own quotes are kept", {"\"DATA\"", "\"ab\"\"c\"", "\"\""}, {"\"DATA\",\"ab\"\"c\",\"\""}},
      {"a column that writes several quoted fields keeps them",
       {"\"DATA\"", "\"A\",\"B\"", "\"C\",,\"D\""},
       {"\"DATA\",\"A\",\"B\",\"C\",,\"D\""}},
      {"a text only partly quoted is one field", {"\"A\" and B", "\"A\",B"}, {"\"\"\"A\"\" and B\",\"\"\"A\"\",B\""}},
      {"a line feed alone stays in its field as a blank", {"one\ntwo"}, {"\"one two\""}},
      {"an empty line gives no row", {"", ""}, {}},
      {"a carriage return at the end opens no empty row", {"A\r", "B"}, {"\"A\"", "\"B\""}},
  };
  for (const auto& c : cases) {
    // A fresh list per case, so that the rows of one case cannot appear in the comparison of the
    // next.
    TStringList rows;
    AGSLineRows(c.Cells, rows);
    EXPECT_EQ(Lines(rows), c.Rows) << c.Name;
  }
}

TEST_F(ReportExports, TheHeadingBlockComesFromTheFirstReportOnly) {
  Table(*element, {200, 200}, {{"\"DATA\"", "B1"}, {"\"DATA\"", "B,2"}});
  // The first column's title carries the whole heading block, its lines parted by carriage
  // returns. The blanks around the UNIT line are expected to vanish, and the final carriage return
  // must not add an empty line.
  element->Report()->ReportCols()->Column(0)->ColParams()->SetColumnTitle(
      QStringLiteral("\"GROUP\",\"LOCA\"\r\"HEADING\",\"LOCA_ID\",,\"LOCA_TYPE\"\r  \"UNIT\",\"\",\"\"  \r"));
  auto second = NewElement();
  Table(*second, {200}, {{"third"}});
  second->Report()->ReportCols()->Column(0)->ColParams()->SetColumnTitle(QStringLiteral("\"GROUP\",\"SECOND\"\rX"));
  TStringList lines;
  // The count is passed through both calls and tells the second report whether a heading block is
  // already there. The HEADING line has four items, one of them empty, so it becomes 3 and the
  // title of the second report is left out.
  qint32 columns = 0;
  element->IntExportToAGS(lines, columns);
  second->IntExportToAGS(lines, columns);
  EXPECT_EQ(columns, 3) << "four items, one of them empty";
  // Heading lines come first, then the data rows of the first report, then those of the second.
  // The unquoted cell text of the second report gains its quotes on the way.
  EXPECT_EQ(Lines(lines), (QStringList{"\"GROUP\",\"LOCA\"", "\"HEADING\",\"LOCA_ID\",,\"LOCA_TYPE\"",
                                       "\"UNIT\",\"\",\"\"", "\"DATA\",\"B1\"", "\"DATA\",\"B,2\"", "\"third\""}));

  // A one-line heading block leaves the count at 0: the next report adds its own.
  element->Report()->ReportCols()->Column(0)->ColParams()->SetColumnTitle(QStringLiteral("\"GROUP\",\"ONE\""));
  // Both are reset, because the export appends to the list and reads the count it is given; a
  // leftover 3 would suppress the headings.
  lines.Clear();
  columns = 0;
  element->IntExportToAGS(lines, columns);
  second->IntExportToAGS(lines, columns);
  // The 1 comes from the second report: the first leaves 0, so the second writes its own block,
  // whose second line "X" holds one item.
  EXPECT_EQ(columns, 1);
  EXPECT_EQ(Lines(lines), (QStringList{"\"GROUP\",\"ONE\"", "\"DATA\",\"B1\"", "\"DATA\",\"B,2\"",
                                       "\"GROUP\",\"SECOND\"", "X", "\"third\""}));

  // No table: nothing; the data source is what the export extends.
  auto empty = NewElement();
  lines.Clear();
  columns = 0;
  empty->IntExportToAGS(lines, columns);
  EXPECT_EQ(lines.Count(), 0);
  // A new element starts with an empty source, so after the extension the source consists of the
  // added part alone.
  empty->AGS_SetDataSource(empty->AGS_GetDataSource() + QStringLiteral(":LOCA"));
  EXPECT_EQ(empty->Report()->ReportDataSource()->DataSource(), QStringLiteral(":LOCA"));
  // Setting a data source is not enough for the spreadsheet export; without a laid-out table the
  // answer stays no.
  EXPECT_FALSE(empty->CanExportToExcel());
}

// --- the spreadsheet ------------------------------------------------------------------------------

// The Debian python with openpyxl; empty when it is missing.
QString WorkbookReader() {
  // The fixed path is tried before the search path. A candidate counts only if it starts, ends
  // normally within 60 seconds and can import the module; an interpreter without openpyxl exits
  // with an error code and the next one is tried.
  for (const QString& python : {QStringLiteral("/usr/bin/python3"), QStringLiteral("python3")}) {
    QProcess p;
    p.start(python, {QStringLiteral("-c"), QStringLiteral("import openpyxl")});
    if (p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0) return python;
  }
  return {};
}

TEST_F(ReportExports, TheSpreadsheetHoldsTheTitlesAndEveryLine) {
  // The cells hold commas, quotes and the characters that XML reserves, so a missing escape would
  // show up as a broken workbook or a changed text.
  Table(*element, {300, 300}, {{"S1", "a,\"b\""}, {"S2", "<&>"}}, {"Sample", "Remark"});
  element->CalcDraw(nullptr);  // a graphic's calculation without a context measures on its own
  ASSERT_TRUE(element->CalcOK);
  ASSERT_TRUE(element->CanExportToExcel());
  TExcelAdapter adapter;
  // One title row and two table lines, written from row 0, make 3.
  EXPECT_EQ(element->ExportToSpreadsheet(adapter, 0, 0), 3);
  QTemporaryDir dir;
  // The path returned by the adapter is the one read back. The temporary directory is removed at
  // the end of the test, so the reader has to finish before that.
  const QString file = adapter.SaveToFile(dir.filePath(QStringLiteral("report.xlsx")));
  const QString python = WorkbookReader();
  // The skip stands after the export and the saving, so those steps run even on a machine without
  // the reader.
  if (python.isEmpty()) GTEST_SKIP() << "python3-openpyxl is not installed";
  QProcess p;
  // The script prints one text line per sheet row with the cells joined by a bar. Empty cells come
  // back from openpyxl as None and are printed as nothing. The file name travels as an argument,
  // which spares quoting it inside the script.
  p.start(python, {QStringLiteral("-c"),
                   QStringLiteral("import sys, openpyxl\n"
                                  "ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]\n"
                                  "for row in ws.iter_rows(values_only=True):\n"
                                  "    print('|'.join('' if v is None else str(v) for v in row))\n"),
                   file});
  ASSERT_TRUE(p.waitForFinished(60000));
  // Trimming removes the line break after the last printed row; otherwise the split would end in
  // an extra empty entry.
  const QString out = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
  EXPECT_EQ(out.split(QLatin1Char('\n')), (QStringList{"Sample|Remark", "S1|a,\"b\"", "S2|<&>"}))
      << p.readAllStandardError().toStdString();
}

// --- portal, text, legend, macros -----------------------------------------------------------------

TEST_F(ReportExports, LinkAreasLieOnTheDrawnCellsAndCarryEncodedRequests) {
  Table(*element, {300, 400, 500}, {{"a", "b", "c"}, {"d", "\"<'&", "f"}});
  // The value combines a quote, an angle bracket, an apostrophe and an ampersand, characters with
  // a meaning of their own in HTML or in a query string.
  const QString value = QStringLiteral("\"<'&");
  TGClass_QLLinkParams* link = Cell(1, 1)->QLLinkParamsNeeded();
  link->SetQuarloServiceAction(QStringLiteral("/getportalpage?"));
  // Only the value is encoded, not the parameter name and its equals sign. It must happen before
  // joining, since afterwards an ampersand of the value could not be told from a separator.
  link->SetURLParams(QStringLiteral("LAYOUT=") + EncodeLinkParameterValue(value));
  Cell(0, 2)->QLLinkParamsNeeded();  // no request: no area
  // The first column is empty and the table is shifted as the drawing shifts it.
  element->GraphicDrawReport()->ColumnDefaults()->Default(0)->ColParams()->IsEmptyColumn = true;
  // Two different offsets, so that a mix-up of the directions would be noticed in the box checks
  // below.
  element->HorizontalAlignOffset = 150;
  element->VerticalAlignOffset = 70;
  const QList<TReportLineBox> boxes = element->PageCellBoxes(1);
  ASSERT_EQ(boxes.size(), 2);
  ASSERT_EQ(boxes[1].Cells.size(), 2) << "the empty column has no box";
  // The position in the box list and the column number differ here: entry 0 belongs to column 1,
  // because column 0 is skipped. The skipped column takes no width either, so the box runs from
  // 250 to 650.
  const TIntRect box = boxes[1].Cells[0].Box;
  EXPECT_EQ(boxes[1].Cells[0].Cell, 1);
  EXPECT_EQ(box.Left, 100 + 150);
  EXPECT_EQ(box.Right, 100 + 150 + 400);
  // The first line starts below the header: element top 200, plus header height, plus the vertical
  // shift of 70.
  EXPECT_EQ(boxes[0].Box.Top, 200 + element->GraphicDrawReport()->HeaderHeight1 + 70);
  EXPECT_EQ(box.Top, boxes[0].Box.Bottom);

  auto items = TGClass_LinkMapItems::CreateRoot();
  element->PORTAL_GetLinkMap(world, items.get());
  // Two cells have link parameters but only one has a request, hence a single area.
  ASSERT_EQ(items->Items().size(), 1);
  TGClass_LinkMapItem* item = items->Items()[0];
  TIntRect area;
  ASSERT_TRUE(item->GetRectangle(area));
  // The areas are in device coordinates, while the boxes are in the units of the page; each edge
  // is converted on its own.
  EXPECT_EQ(area.Left, world.ConWX(box.Left));
  EXPECT_EQ(area.Top, world.ConWY(box.Top));
  EXPECT_EQ(area.Right, world.ConWX(box.Right));
  EXPECT_EQ(area.Bottom, world.ConWY(box.Bottom));
  EXPECT_EQ(item->HintText(), value) << "the hint is the cell's plain text";
  // The drawn text of the linked cell lies inside its area.
  TRecordingDC dc;
  element->DrawToDevice(&dc, nullptr, world, TQL_DrawOptions());
  const QStringList texts = dc.CallsNamed({QStringLiteral("TextOut")});
  // A recorded call reads "TextOut x y text". The value is escaped for the pattern, and the two
  // captured numbers, possibly negative, are the text position.
  const QRegularExpression at(QStringLiteral("^TextOut (-?\\d+) (-?\\d+) ") + QRegularExpression::escape(value));
  // Without this flag the loop would pass silently if the cell's text were never drawn.
  bool found = false;
  for (const QString& call : texts) {
    const QRegularExpressionMatch m = at.match(call);
    if (!m.hasMatch()) continue;
    found = true;
    EXPECT_GE(m.captured(1).toInt(), area.Left) << call.toStdString();
    EXPECT_LT(m.captured(1).toInt(), area.Right) << call.toStdString();
    EXPECT_GE(m.captured(2).toInt(), area.Top) << call.toStdString();
    EXPECT_LT(m.captured(2).toInt(), area.Bottom) << call.toStdString();
  }
  EXPECT_TRUE(found) << texts.join(QLatin1Char('\n')).toStdString();
  // Written into the page's image map, nothing of the cell's value stands raw.
  const QString html = items->GetHTML(nullptr, false);
  EXPECT_FALSE(html.contains(value)) << html.toStdString();
  // A fragment of the value is searched too, because the check for the whole value would already
  // pass if just one of its characters had been encoded.
  EXPECT_FALSE(html.contains(QLatin1String("<'"))) << html.toStdString();
  // %26 is the value's own ampersand in URL encoding; the &amp; after it is the real separator,
  // escaped for HTML.
  EXPECT_TRUE(html.contains(QLatin1String("%26&amp;PORTAL="))) << "the value's & is no separator: " << html.toStdString();

  // A page the table does not reach has no areas.
  graphic->Page->PageInformation.CurrentPage = 2;
  // The list still holds the area of page 1 and has to be emptied, so that a count of 0 speaks for
  // page 2.
  items->FreeAll();
  element->PORTAL_GetLinkMap(world, items.get());
  EXPECT_EQ(items->Items().size(), 0);
}

TEST_F(ReportExports, TheHitTestFindsTheLineAtItsDrawnBox) {
  frame->AddObject(objectfixture::MakeObject(QStringLiteral("B"), {{"LAY", 2, {"INVID", "TOP:N"}, "SCH"},
                                                                    {"SMP", 9, {"INVID", "NAME"}, "PRB"}}));
  element->Report()->ReportDataSource()->SetDataSource(QStringLiteral("LAY"));
  Table(*element, {300}, {{"one"}, {"two"}, {"three"}});
  element->VerticalAlignOffset = 90;
  const QList<TReportLineBox> boxes = element->PageCellBoxes(1);
  ASSERT_EQ(boxes.size(), 3);
  auto page = TGClass_GraphicPage::CreateRoot();
  TQL_RightInfo info;
  // The point lies in the horizontal middle of the second line and one unit below its top, so a
  // hit test that ignored the shift of 90 would look at the wrong height.
  const QPoint inSecond((boxes[1].Box.Left + boxes[1].Box.Right) / 2, boxes[1].Box.Top + 1);
  element->GetRightInfo(page.get(), inSecond, info);
  // The box at index 1 answers 2, whereas -1 stands for no line.
  EXPECT_EQ(info.RightIParam, 2);
  EXPECT_EQ(info.RightRect.Top, boxes[1].Box.Top) << "with the vertical offset the drawing applies";
  EXPECT_EQ(info.RightDParam, QStringLiteral("LAY"));
  // One unit left of the table at a valid height. The info still carries the 2 of the earlier hit,
  // so the call has to overwrite it.
  element->GetRightInfo(page.get(), QPoint(boxes[0].Box.Left - 1, boxes[0].Box.Top + 1), info);
  EXPECT_EQ(info.RightIParam, -1) << "left of the table";
  // Not a layer table: no line.
  element->Report()->ReportDataSource()->SetDataSource(QStringLiteral("SMP"));
  // The same point was a hit a moment ago; only the data source differs.
  element->GetRightInfo(page.get(), inSecond, info);
  EXPECT_EQ(info.RightIParam, -1);
}

TEST_F(ReportExports, ThePlainTextJoinsCellsByTheListSeparator) {
  // Asked before any table is laid out, the text is empty.
  EXPECT_EQ(element->PORTAL_RenderText(), QString());
  Table(*element, {200, 200}, {{"a", "b"}, {"c", "d\re"}});
  // The separator is taken from the settings rather than written out, so the test does not depend
  // on the locale it runs in.
  const QChar sep = FormatSettings().ListSeparator;
  // arg replaces both %1 marks with the same separator. Lines are joined by CR LF, and the lone
  // carriage return inside the last cell is turned into CR LF as well.
  EXPECT_EQ(element->PORTAL_RenderText(),
            QStringLiteral("a%1b\r\nc%1d\r\ne").arg(sep));
}

TEST_F(ReportExports, LegendEntriesOfTheTitledColumnsOfABasicReport) {
  TGClass_ReportCols* cols = element->Report()->ReportCols();
  cols->FreeAll();
  // Three of the five columns earn an entry. An empty column is left out unless its legend is
  // always shown, and a column without a title is left out even though it has a legend text.
  struct {
    const char* Title;
    bool Rtf, Empty, ShowAlways;
    const char* Legend;
  } columns[] = {
      {"Depth", false, false, false, "Depth below ground"},
      {"Hidden", false, true, false, "never"},
      {"Shown", false, true, true, "always"},
      {"", false, false, false, "no title"},
      {"{\\rtf1 Rich\\par title}", true, false, false, "rich"},
  };
  for (const auto& c : columns) {
    TGClass_ReportCol* col = cols->AddColumn();
    // A rich-text title has its own flag and its own setter; the plain title of such a column
    // stays unset.
    if (c.Rtf) {
      col->ColParams()->SetUseRTFColumnTitle(true);
      col->ColParams()->SetColumnTitleRTF(QString::fromLatin1(c.Title));
    } else {
      col->ColParams()->SetColumnTitle(QString::fromLatin1(c.Title));
    }
    col->ColParams()->IsEmptyColumn = c.Empty;
    col->ReportColLegendText()->SetShowAlways(c.ShowAlways);
    col->ReportColLegendText()->SetLegendText(QString::fromLatin1(c.Legend));
  }
  element->LEGEND_FinalCalculation();
  TGClass_LegendItems* items = element->LegendItems();
  // Fatal, because the comparisons below index the collected symbols up to 2.
  ASSERT_EQ(items->ItemCount(), 3);
  QStringList texts, symbols;
  for (int i = 0; i < items->ItemCount(); ++i) {
    texts << items->Item(i)->Text();
    ASSERT_NE(items->Item(i)->FirstSymbolText(), nullptr);
    symbols << items->Item(i)->FirstSymbolText()->Text();
    // The symbol is plain text even where the column title was rich text.
    EXPECT_FALSE(items->Item(i)->FirstSymbolText()->UseRTFText());
  }
  EXPECT_EQ(texts, (QStringList{"Depth below ground", "always", "rich"}));
  EXPECT_EQ(symbols[0], QStringLiteral("Depth"));
  EXPECT_EQ(symbols[1], QStringLiteral("Shown"));
  // The paragraph mark inside the rich title must not survive as a line break; the words
  // themselves remain.
  EXPECT_FALSE(symbols[2].contains(QLatin1Char('\n'))) << symbols[2].toStdString();
  EXPECT_TRUE(symbols[2].contains(QLatin1String("Rich"))) << symbols[2].toStdString();
  // A calculated report has none.
  element->Report()->SetReportType(grfrp_calculated);
  // A second calculation has to drop the three entries of the first one, not merely add nothing.
  element->LEGEND_FinalCalculation();
  EXPECT_EQ(items->ItemCount(), 0);
}

TEST_F(ReportExports, AListComparisonAddsItsGroupAndNameOnce) {
  TGClass_Report* r = element->Report();
  r->ListComparison()->Base()->SetListGroup(QStringLiteral("Soil"));
  r->ListComparison()->Base()->SetListname(QStringLiteral("LAGA"));
  TLTO_CalculatedLocTypeVars vars;
  element->INFO_AddMacroParameters(vars);
  // Group and list name are already set at this point, so the missing value is due to the report
  // type alone.
  EXPECT_FALSE(vars.HasValue(40)) << "a basic report adds nothing";
  r->SetReportType(grfrp_calculated);
  r->SetCalcReportType(grfcrp_ListCompare);
  // Value 40 is put in beforehand with a text other than the group "Soil". The call must leave it
  // alone and still add the missing 41.
  vars.Insert(new TLTO_CalculatedLocTypeVar(40, QStringLiteral("kept")));
  element->INFO_AddMacroParameters(vars);
  EXPECT_EQ(vars.GetValue(40), QStringLiteral("kept"));
  EXPECT_EQ(vars.GetValue(41), QStringLiteral("LAGA"));
}

// --- drawing of cells -----------------------------------------------------------------------------

TEST_F(ReportExports, CellBackgroundsAreNarrowedByADevicePixel) {
  Table(*element, {400, 400}, {{"x", "y"}});
  TGClass_GReportCell* cell = Cell(0, 0);
  TGClass_GraphicCellDesign* design = cell->CellDesignNeeded();
  design->BackGround()->SetSolidSingleColor(0x00FF00);
  // The box is read once, before the cell types change, and serves as the common reference for the
  // cases.
  const TIntRect box = element->PageCellBoxes(1)[0].Cells[0].Box;
  // Redraws the element into a new recording, so the calls belong to the current design only.
  const auto rectangles = [&] {
    TRecordingDC dc;
    element->DrawToDevice(&dc, nullptr, world, TQL_DrawOptions());
    return dc.CallsNamed({QStringLiteral("Rectangle")});
  };
  // The numbers are inward shifts per edge. Without an outline only the left and top edges move by
  // one pixel; the wide bottom cell moves none.
  struct {
    const char* Name;
    TGReportCellType Type;
    quint8 OutlineStyle;
    qint32 Left, Top, Right, Bottom;  // device pixels moved inwards
  } cases[] = {
      {"with an outline", rpct_Simple, 1, 1, 1, 1, 1},
      {"without an outline", rpct_Simple, 0, 1, 1, 0, 0},
      {"a wide bottom cell keeps its box", rpct_SimpleBottomWide, 1, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    cell->SetCellType(c.Type);
    design->BackGround()->OutLine()->SetStyle(c.OutlineStyle);
    TIntRect expected = box;
    // Positive left and top values move these edges inwards, while right and bottom need the
    // negative sign for it.
    world.InflateRect(expected, c.Left, c.Top, -c.Right, -c.Bottom);
    const QStringList calls = rectangles();
    // The prefix holds the upper left corner. The blank at its end closes the second number, so
    // that 12 does not match a call with 120.
    const QString wanted = QStringLiteral("Rectangle %1 %2 ")
                               .arg(world.ConWX(expected.Left))
                               .arg(world.ConWY(expected.Top));
    bool found = false;
    for (const QString& call : calls) found = found || call.startsWith(wanted);
    EXPECT_TRUE(found) << c.Name << ": " << wanted.toStdString() << " in " << calls.join(QLatin1Char('|')).toStdString();
  }
  // An empty-line cell draws its background only: no text.
  cell->SetCellType(rpct_EmptyLine);
  TRecordingDC dc;
  element->DrawToDevice(&dc, nullptr, world, TQL_DrawOptions());
  const QString texts = dc.CallsNamed({QStringLiteral("TextOut")}).join(QLatin1Char('\n'));
  EXPECT_FALSE(texts.contains(QLatin1String(" x"))) << texts.toStdString();
  // The neighbouring cell still shows its text, which proves that the table was drawn at all.
  EXPECT_TRUE(texts.contains(QLatin1String(" y"))) << texts.toStdString();
}

TEST_F(ReportExports, TextsStandAtTheAnchorsOfTheirAlignment) {
  // The margins are cleared before the layout, so that the anchors coincide with the edges of the
  // cell.
  TGClass_ReportLayout* layout = element->Report()->ReportLayout();
  layout->SetTopMargin(0);
  layout->SetBottomMargin(0);
  layout->SetLeftMargin(0);
  layout->SetRightMargin(0);
  Table(*element, {1000}, {{"Wq"}});
  TGClass_GReportLine* line = element->GraphicDrawReport()->Line(0);
  TGClass_ReportColParams* p = element->GraphicDrawReport()->ColumnDefaults()->Default(0)->ColParams();
  // The text's height as the drawing measures it.
  auto text = TGClass_DrawText::CreateRoot();
  text->PrepareSimpleText(element.get(), 0, element->GraphicDrawReport()->ColumnDefaults()->Default(0)->Font());
  text->TextParams()->SetWordBreak(true);
  text->GetBasic()->SetXWide(1000);
  TRecordingDC measure;
  // Measures by drawing into a recorder of its own, with the column's font, word wrapping and the
  // column width of 1000, as the cell is drawn later.
  const TIntRect r = text->AlignedTextOut(&measure, nullptr, world, TQL_DrawOptions(), 0, true, 0, 0,
                                          QStringLiteral("Wq"), true);
  const qint32 height = r.Bottom - r.Top;
  ASSERT_GT(height, 0);
  // The line is made 51 higher than its text to give the vertical alignment room to show. It is
  // set on the laid-out line, so a new layout would undo it.
  line->GraphicLineHeight = height + 51;
  const qint32 top = element->PageCellBoxes(1)[0].Box.Top;
  // Sets the alignment on the laid-out column, draws, and returns the device position of the text.
  // Nothing is laid out again, so only the alignment differs between calls; (-1, -1) means that
  // the text was not drawn.
  const auto textAt = [&](quint8 AVer, quint8 AHor) {
    p->SetVerAlign(AVer);
    p->SetHorAlign(AHor);
    TRecordingDC dc;
    element->DrawToDevice(&dc, nullptr, world, TQL_DrawOptions());
    for (const QString& call : dc.CallsNamed({QStringLiteral("TextOut")}))
      if (call.endsWith(QLatin1String(" Wq"))) {
        const QStringList parts = call.split(QLatin1Char(' '));
        return QPoint(parts[1].toInt(), parts[2].toInt());
      }
    return QPoint(-1, -1);
  };
  const QPoint topLeft = textAt(0, 0);
  ASSERT_NE(topLeft, QPoint(-1, -1));
  const QPoint centred = textAt(1, 0);
  // (height + 51 - height) / 2 = 25 below the line top.
  EXPECT_NEAR(centred.y() - topLeft.y(), world.ConWY(top + 25) - world.ConWY(top), 1);
  // Bottom, right and centre: the device anchors the text at the line's bottom, the cell's
  // right edge and its middle (the bottom, right and centre flags).
  const QPoint bottom = textAt(2, 0);
  EXPECT_NEAR(bottom.y() - topLeft.y(), world.ConWY(top + height + 51) - world.ConWY(top), 1);
  const QPoint right = textAt(0, 2);
  // The right edge is 1000 from the left one; the limit of 800 leaves slack for rounding and still
  // rules out a left or centred anchor.
  EXPECT_GT(right.x(), topLeft.x() + (world.ConWX(800) - world.ConWX(0)));
  const QPoint middle = textAt(0, 1);
  // The middle lies at about 500, so it has to be beyond 400 and, by the next check, left of the
  // right anchor.
  EXPECT_GT(middle.x(), topLeft.x() + (world.ConWX(400) - world.ConWX(0)));
  EXPECT_LT(middle.x(), right.x());
}

TEST_F(ReportExports, ABarCodeCellDrawsTheCodeOrElseItsText) {
  Table(*element, {800}, {{""}});
  TGClass_ReportColParams* p = element->GraphicDrawReport()->ColumnDefaults()->Default(0)->ColParams();
  p->SetReportColumnType(rpcolt_Picture);
  p->SetPictureType(gpt_BarCode);
  // The cell text is empty, so the height for the picture is set by hand after the layout.
  element->GraphicDrawReport()->Line(0)->GraphicLineHeight = 400;
  TGClass_GReportCell* cell = Cell(0, 0);
  cell->SetCellType(rpct_Picture);
  // Returns the complete record of calls as one text, since the cases below ask both for what was
  // drawn and for what was not.
  const auto draw = [&](const QString& AName) {
    cell->SetCellDocumentName(AName);
    TRecordingDC dc;
    element->DrawToDevice(&dc, nullptr, world, TQL_DrawOptions());
    return dc.Calls.join(QLatin1Char('\n'));
  };
  const QString code = draw(QStringLiteral("4006381333931"));
  EXPECT_TRUE(code.contains(QLatin1String("BitBlt"))) << code.toStdString();
  EXPECT_FALSE(code.contains(QLatin1String("TextOut"))) << code.toStdString();
  // A name that cannot be coded is written out as text in place of the bars.
  const QString plain = draw(QStringLiteral("no digits"));
  EXPECT_FALSE(plain.contains(QLatin1String("BitBlt"))) << plain.toStdString();
  EXPECT_TRUE(plain.contains(QLatin1String("no digits"))) << plain.toStdString();
  EXPECT_FALSE(draw(QString()).contains(QLatin1String("BitBlt"))) << "no name, no picture";
}

// --- editing hooks --------------------------------------------------------------------------------

TEST_F(ReportExports, PiezometersAndTheRowNumberAndGrainMacrosToChooseFrom) {
  frame->AddObject(objectfixture::MakeObject(QStringLiteral("GWM"), {{"ABS", 6, {"INVID", "DEPTH:N"}, "ABS"}}));
  EXPECT_EQ(element->TabList_GetInfoHint(1), ResStr(2715));
  TStringList items;
  element->TabList_AddListItems(element->Report()->ReportDataSource(), 1, items);
  // The offered list may hold other entries as well, so only those with the piezometer mark are
  // collected and counted.
  QStringList piezometers;
  for (int i = 0; i < items.Count(); ++i)
    if (items[i].contains(QLatin1String("[ABRT"))) piezometers << items[i];
  ASSERT_EQ(piezometers.size(), 9) << Lines(items).join(u'|').toStdString();
  // An entry consists of its text, a tab, the translated word with the number, and the code in
  // brackets, where the number is padded to four digits.
  EXPECT_TRUE(piezometers.first().endsWith(QStringLiteral("\t") + ResStr(3248) + QStringLiteral(" 1 [ABRT0001]")))
      << piezometers.first().toStdString();
  EXPECT_TRUE(piezometers.last().contains(QLatin1String("[ABRT0009]")));

  // A column's text: the row-number macro under "CALCPARS".
  auto tree = TGClass_QuarloTree::CreateRoot();
  QString hint;
  EXPECT_TRUE(element->BuildParameterTree(element->Report()->ReportCols()->Column(0)->TextParams(), 1, tree.get(), hint));
  EXPECT_EQ(hint, ResStr(2715));
  TGClass_QuarloTreeNodes* roots = tree->Items();
  ASSERT_GT(roots->Count(), 0);
  // The calculation macros form the last root, after those of the data; the check above keeps the
  // index from becoming -1.
  TGClass_QuarloTreeNode* last = roots->Node(roots->Count() - 1);
  EXPECT_TRUE(last->Text().endsWith(QLatin1String("[CALCPARS]"))) << last->Text().toStdString();
  ASSERT_EQ(last->Items()->Count(), 1);
  EXPECT_TRUE(last->Items()->Node(0)->Text().contains(QLatin1String("%ROWNUMBER")));

  // The summary line of a grain-size report: five groups of macros.
  auto grain = TGClass_QuarloTree::CreateRoot();
  element->BuildParameterTree(element->Report()->ReportGrainConfigMain(), 2, grain.get(), hint);
  // Fatal, because the following lines reach for the groups 0 and 4 directly.
  ASSERT_EQ(grain->Items()->Count(), 5);
  EXPECT_EQ(grain->Items()->Node(0)->Items()->Count(), 21);
  EXPECT_EQ(grain->Items()->Node(4)->Items()->Count(), 5);
  EXPECT_TRUE(grain->Items()->Node(4)->Items()->Node(4)->Text().contains(QLatin1String("%GRAINDIN18196")));

  // Without a data object nothing is offered.
  frame->Objects.clear();
  // A new tree, so that a count of 0 cannot be confused with the nodes filled in earlier.
  auto none = TGClass_QuarloTree::CreateRoot();
  element->BuildParameterTree(element->Report()->ReportCols()->Column(0)->TextParams(), 1, none.get(), hint);
  EXPECT_EQ(none->Items()->Count(), 0);
}

// --- quick view -----------------------------------------------------------------------------------

TEST_F(ReportExports, QuickViewSelectorsOfThePreSelection) {
  TGClass_PreSelection* pre = element->Report()->ReportDataSource()->PreSelection();
  TGClass_Selector* plain = pre->Selectors()->AddSelector(QStringLiteral("Plain"), QStringLiteral("$A$ = 1"));
  // The selector exists but is not released for quick configuration, so it does not count.
  plain->SetAllowQuickConfig(false);
  // The list of names is optional: with null the call only answers whether there is such a
  // selector.
  EXPECT_FALSE(element->QView_HasQVSelectors(nullptr));
  TGClass_Selector* quick =
      pre->Selectors()->AddSelector(QStringLiteral("Depth"), QStringLiteral("$DEPTH$ > %NUMBERPARAM"), QString(),
                                    QStringLiteral("5"));
  quick->SetAllowQuickConfig(true);
  auto names = TGClass_StringList::CreateRoot();
  EXPECT_TRUE(element->QView_HasQVSelectors(names.get()));
  // Only the released selector is listed; "Plain" stays out although it belongs to the same
  // pre-selection.
  ASSERT_EQ(names->Count(), 1);
  EXPECT_EQ(names->GetString(0), QStringLiteral("Depth"));
  // The name is found regardless of case, "depth" for "Depth"; an unknown name is answered with
  // false.
  EXPECT_TRUE(element->QView_SelectorParamChange(QStringLiteral("depth"), QStringLiteral("7")));
  EXPECT_FALSE(element->QView_SelectorParamChange(QStringLiteral("Other"), QStringLiteral("7")));
  // Configurations of other kinds are not the report's.
  EXPECT_EQ(element->QView_IAmQVClassHandler(names.get()), nullptr);
  EXPECT_FALSE(element->QView_PrepareConfigClass(names.get()));
}

}  // namespace
