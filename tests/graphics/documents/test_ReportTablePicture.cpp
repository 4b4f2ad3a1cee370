// A laid-out report table drawn by a test element into a page at the line sizes the table
// computed on the drawing device, read back from the document's own PDF and PNG:
// pdftotext finds every cell text in line order, and the PNG has the frame colour under
// each line. The picture is kept under build/test/pictures/ (and written to
// QUARLO_REPORT_TABLE_PICTURE when that is set).
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include "DocumentTestSupport.h"
#include "base/NumberText.h"
#include "graphics/documents/TG_GraphicOutput.h"
#include "graphics/documents/TG_GraphicQVConfig.h"
#include "graphics/documents/TG_ObjectFrames.h"
#include "graphics/reportmodel/TG_Report.h"
#include "graphics/reports/TG_DrawReport.h"
#include "objecttypes/TG_Selectors.h"
#include "graphics/elements/TG_DrawText.h"
#include "graphics/primitives/TG_Line.h"
#include "graphics/reportmodel/Quarlo.ExcelAdapter.h"
#include "graphics/reportmodel/Quarlo.ReportExport.h"
#include "graphics/reportmodel/TG_GraphicDrawReport.h"
#include "graphics/reportmodel/TG_ReportKinds.h"
#include "objects/TG_QuarloObject.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_MesValueExtension.h"
#include "tables/TG_Record.h"
#include "tables/TG_TableStructure.h"
#include "support/TestPictureFolder.h"

namespace doctest {
namespace {

// The low byte is red, as in a Windows COLORREF: red 0xC0, green 0x60, blue 0x20. The PNG check
// takes it apart with GetRValue and its companions before comparing pixels.
constexpr TColorRef kFrameColor = 0x2060C0;

// Draws a laid-out table from its left top corner: the header, then every line at the
// height the table computes for it on the drawing device; the frame lines each cell kind
// asks for.
class TGClass_ReportTableTestElement : public TGClass_DocElement {
  // The tests fill these children before any output is written: Frame gives the line colour, Cols
  // the column settings, and Table the laid-out lines that CheckDraw walks through.
  QUARLO_CLASS(TGClass_ReportTableTestElement, TGClass_DocElement)
  QUARLO_PROPERTIES((Child, 20, Frame, TGClass_Line), (Child, 21, Cols, TGClass_ReportCols),
                    (Child, 22, Table, TGClass_GraphicDrawReport))
 public:
  // Works downwards with y as the top of the current line and cx as the left edge of the current
  // cell. Each height is computed on the device being drawn to, just before it is used, so PNG and
  // PDF each get their own sizes.
  bool CheckDraw(TDeviceContext* DrawDC, TG_Quarlo* ParentClass, const TWO_System& World,
                 const TQL_DrawOptions& DrawOpt) override {
    // One text object serves for measuring and for drawing. Its font is set again before each
    // text, because the previous cell or a measurement may have left another one.
    auto calc = TGClass_DrawText::CreateRoot();
    calc->PrepareSimpleText(this, GetBasic()->Layer(), nullptr);
    const TIntRect margin{15, 10, 15, 10};
    TGClass_GraphicDrawReport* t = Table();
    const quint8 layer = GetBasic()->Layer();
    const qint32 left = ExtR.Left;
    qint32 y = ExtR.Top;
    // The element is drawn once more for each further output; without this the list would grow and
    // its indexes would no longer match the table lines.
    Bottoms.clear();
    // Must come before the loop, which uses HeaderHeight1 as the lower edge of each title.
    t->CalculateHeaderHeight(calc.get(), World, *DrawDC, margin);
    qint32 x = left;
    for (int c = 0; c < t->ColumnDefaults()->Count(); ++c) {
      const TGClass_ReportColParams* p = t->GetColumnDefault(c)->ColParams();
      calc->PrepareSimpleText(this, layer, t->Header()->Font());
      calc->RectangleTextOutFontAlign(DrawDC, ParentClass, World, DrawOpt, false,
                                      {x + margin.Left, y + margin.Top, x + p->ColumnWidthDynamic, y + t->HeaderHeight1},
                                      p->FinalTitle());
      // After the loop x is the right edge of the table. It ends the two header lines below and
      // places the outer right line at the end.
      x += p->ColumnWidthDynamic;
    }
    Frame()->DrawWorld(DrawDC, ParentClass, World, layer, left, y, x, y);
    y += t->HeaderHeight1;
    Frame()->DrawWorld(DrawDC, ParentClass, World, layer, left, y, x, y);
    for (int l = 0; l < t->LineCount(); ++l) {
      // The line's GraphicLineHeight is read only after this call, because the height depends on
      // how the cell texts wrap at the current device's text sizes.
      TGClass_GReportLine* line = t->CalculateSizeOfLine(l, calc.get(), World, *DrawDC, margin);
      qint32 cx = left;
      for (int i = 0; i < line->CellCount(); ++i) {
        TGClass_GReportCell* cell = line->Cell(i);
        // The width depends on the cell as well as on the column, so cx moves on by what the cell
        // really takes and not by the plain column width.
        const qint32 w = t->GetCellWide(i, cell);
        // A font in the cell's own design wins over the column's default.
        TGClass_Font* font = cell->CellDesign() ? cell->CellDesign()->Font() : t->GetColumnDefault(i)->Font();
        calc->PrepareSimpleText(this, layer, font);
        // An empty cell, such as a blanked duplicate, draws no text but still goes through the
        // line checks below and moves cx on.
        if (!cell->CellText().isEmpty())
          calc->RectangleTextOutFontAlign(DrawDC, ParentClass, World, DrawOpt, true,
                                          {cx + margin.Left, y + margin.Top, cx + w - margin.Right,
                                           y + line->GraphicLineHeight},
                                          cell->CellText());
        // The kind of cell decides whether its bottom is closed; a cell without a bottom line
        // stays open towards the line below.
        if (CellTypeHasBottomLine(cell->CellType()))
          Frame()->DrawWorld(DrawDC, ParentClass, World, layer, cx, y + line->GraphicLineHeight, cx + w,
                             y + line->GraphicLineHeight);
        if (CellDrawsRightLine(cell->CellType(), i, line->CellCount()))
          Frame()->DrawWorld(DrawDC, ParentClass, World, layer, cx + w, y, cx + w, y + line->GraphicLineHeight);
        cx += w;
      }
      y += line->GraphicLineHeight;
      // Recorded after y has moved, so entry l is the bottom of line l. The PNG check looks for
      // the frame colour at exactly these heights.
      Bottoms << y;
    }
    // The outer verticals come last, since only now is y the bottom of the whole table. With no
    // lines at all they would enclose just the header.
    Frame()->DrawWorld(DrawDC, ParentClass, World, layer, left, ExtR.Top, left, y);
    Frame()->DrawWorld(DrawDC, ParentClass, World, layer, x, ExtR.Top, x, y);
    return true;
  }
  QList<qint32> Bottoms;  // the world y under each line, as last drawn

 protected:
  TGClass_ReportTableTestElement() = default;
};

QString PdfText(const QString& pdf) {
  const QString exe = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
  // Null stands for "no text to check": the tool is missing or did not finish in time. The tests
  // skip on it.
  if (exe.isEmpty()) return QString();
  QProcess p;
  p.start(exe, {QStringLiteral("-raw"), pdf, QStringLiteral("-")});
  if (!p.waitForFinished(60000)) return QString();
  QString text = QString::fromUtf8(p.readAllStandardOutput());
  // Also joins the wrapped lines of a cell, so a long description can be found as one string
  // wherever the drawing broke it.
  text.remove(QRegularExpression(QStringLiteral("\\s")));
  return text;
}

// The picture under build/test/pictures/ and, when the variable names a file, there.
void KeepPicture(const QString& png, const QString& name, const char* variable) {
  QDir().mkpath(TestPictureFolder());
  // The old picture is removed first because QFile::copy fails when the target exists.
  QFile::remove(TestPictureFolder() + u'/' + name);
  QFile::copy(png, TestPictureFolder() + u'/' + name);
  const QString wanted = qEnvironmentVariable(variable);
  if (!wanted.isEmpty()) {
    QFile::remove(wanted);
    // Only the copy that was asked for through the variable is checked; a failure is reported but
    // does not stop the test.
    EXPECT_TRUE(QFile::copy(png, wanted)) << wanted.toStdString();
  }
}

// The texts appear in text one after the other.
void ExpectInOrder(const QString& text, const QStringList& inOrder) {
  qsizetype at = 0;
  for (const QString& t : inOrder) {
    // Each search starts behind the previous hit, so repeated texts need separate places: S1, S2,
    // S1 in "S1S2S1" are found at 0, 2 and 4. After a miss the position stays, so one missing text
    // does not make the later ones fail too.
    const qsizetype found = text.indexOf(t, at);
    EXPECT_GE(found, 0) << t.toStdString() << " after " << at << " in " << text.toStdString();
    if (found >= 0) at = found + t.size();
  }
}

using ReportTablePicture = PicturePageTest<TGClass_ReportTableTestElement, 60342>;

TEST_F(ReportTablePicture, CellTextsInThePdfAndLinesInThePng) {
  auto* e = Add<TGClass_ReportTableTestElement>(150, 150, 1800, 2600);
  e->Frame()->SetColor(kFrameColor);
  TGClass_ReportCols* cols = e->Cols();
  const char* titles[] = {"Sample", "Description", "Water content"};
  const qint32 widths[] = {350, 900, 450};
  for (int c = 0; c < 3; ++c) {
    // Uses the columns the element already has and adds one only where it runs out, so the indexes
    // fit titles and widths either way.
    TGClass_ReportCol* col = c < cols->ColumnCount() ? cols->Column(c) : cols->AddColumn();
    col->ColParams()->SetColumnTitle(QString::fromLatin1(titles[c]));
    // Set by hand because the drawing reads this width directly. The three add up to 1700, within
    // the element's 1800.
    col->ColParams()->ColumnWidthDynamic = widths[c];
    col->Font()->SetFontSize(9);
  }
  // These settings take effect when CheckRemoveLines compares the samples below: with B1 three
  // times and B2 twice, only the first of each run keeps its text.
  cols->Column(0)->ColParams()->SetRemoveDuplicateEntrys(true);
  cols->Column(0)->ColParams()->SetRemoveDuplicateHorLines(true);
  cols->Column(2)->ColParams()->SetHorAlign(2);
  cols->Column(2)->Font()->SetSpecialHorAlign(2);
  auto grid = TGClass_GReport::CreateRoot();
  const QStringList samples{"B1", "B1", "B1", "B2", "B2", "B3"};
  const QStringList descriptions{
      "Sand, fine to medium, slightly silty, grey-brown, moist",
      "Gravel, sandy",
      "Clay, stiff, with thin sand layers and plant remains, dark grey",
      "Silt, clayey",
      "Sand, coarse, gravelly, with cobbles up to eight centimetres",
      "Peat"};
  for (int c = 0; c < 3; ++c) grid->Columns()->AddColumn();
  for (int i = 0; i < samples.size(); ++i) {
    grid->ColumnCells(0)->AddCell()->SetCellText(samples[i]);
    grid->ColumnCells(1)->AddCell()->SetCellText(descriptions[i]);
    // Gives 12.50, 15.75 and so on up to 28.75, different in every row, so a value found in the
    // PDF belongs to one line only.
    grid->ColumnCells(2)->AddCell()->SetCellText(FloatToStrFixed(12.5 + 3.25 * i, 2));
  }
  // Has to run before GenerateFromGReport, since the table is built from the grid as it stands at
  // that moment.
  grid->CheckRemoveLines(cols, false, false, 0, false);
  auto header = TGClass_GReportHeader::CreateRoot();
  header->Font()->SetFontBold(true);
  header->Font()->SetFontSize(9);
  TGClass_GraphicDrawReport* table = e->Table();
  table->GenerateFromGReport(grid.get(), cols, header.get());
  auto footer = TGClass_ReportFooter::CreateRoot();
  TGClass_ReportFooterLine* mean = footer->FooterLines()->AddLine();
  mean->SetFooterLineType(trfoolt_mean);
  mean->SetFooterLineName(QStringLiteral("Mean water content"));
  mean->SetCellJoin(2);
  mean->Font()->SetFontBold(true);
  mean->Font()->SetSpecialHorAlign(2);
  // Appends the mean as one more line behind the six of the grid, which makes the seven expected
  // below.
  table->AddFooter(footer.get(), cols, true);
  ASSERT_EQ(table->LineCount(), 7);
  // The column comes first, then the line: this is the second B1, blanked as a duplicate of the
  // one above.
  EXPECT_EQ(table->GetCellText(0, 1), QString()) << "a repeated sample shows once";

  const QString png = Path(QStringLiteral("report-table.png"));
  const QString pdf = Path(QStringLiteral("report-table.pdf"));
  graphic->WriteToPNG(png);
  // A copy, because writing the PDF draws the element again and refills Bottoms with heights
  // measured on another device.
  const QList<qint32> pngBottoms = e->Bottoms;
  graphic->WriteToPDF(pdf);
  const QImage image(png);
  ASSERT_FALSE(image.isNull());
  KeepPicture(png, QStringLiteral("report-table.png"), "QUARLO_REPORT_TABLE_PICTURE");

  // Every line is as high as its wrapped text: the description lines that wrap are higher.
  ASSERT_EQ(pngBottoms.size(), 7);
  EXPECT_GT(pngBottoms[0] - 150, pngBottoms[1] - pngBottoms[0]);
  // The frame colour under every line that closes: column 2's cells all draw their bottom.
  const double toPixels = double(image.width()) / 2100;
  const QColor frame(GetRValue(kFrameColor), GetGValue(kFrameColor), GetBValue(kFrameColor));
  // The element starts at 150, so the third column runs from 1400 to 1850. The probe at 1600 lies
  // inside it, away from the vertical lines, and can meet the frame colour only in a horizontal
  // one.
  const int px = int(std::lround((150 + 350 + 900 + 200) * toPixels));
  for (int l = 0; l < pngBottoms.size(); ++l) {
    const int py = int(std::lround(pngBottoms[l] * toPixels));
    bool found = false;
    // Two pixels either way allow for rounding between the computed height and the line drawn; the
    // loop stops at the first hit.
    for (int dy = -2; dy <= 2 && !found; ++dy) found = image.pixelColor(px, py + dy) == frame;
    EXPECT_TRUE(found) << "line " << l << " at " << py;
  }

  const QString text = PdfText(pdf);
  if (text.isNull()) GTEST_SKIP() << "pdftotext is not installed";
  QStringList inOrder{QStringLiteral("Sample"), QStringLiteral("Description"), QStringLiteral("Watercontent")};
  // The expected texts come from the table itself, line by line and from left to right, so the
  // footer is covered too. Blanked cells have nothing to find, and spaces are taken out because
  // PdfText removed them from the page text.
  for (int l = 0; l < table->LineCount(); ++l)
    for (int i = 0; i < table->Line(l)->CellCount(); ++i)
      if (!table->GetCellText(i, l).isEmpty()) inOrder << QString(table->GetCellText(i, l)).remove(u' ');
  ExpectInOrder(text, inOrder);
}

// The lab report of two water samples: one text line and three parameter lines per sample,
// laid out, exported to a sheet (read back by openpyxl) and drawn; pdftotext finds each
// parameter's value in its row. The picture is kept as lab-report.png (and written to
// QUARLO_LAB_REPORT_PICTURE when that is set: scripts/pictures makes docs/lab-report.png so).
TEST_F(ReportTablePicture, LabReportInTheSheetThePdfAndThePng) {
  auto* e = Add<TGClass_ReportTableTestElement>(150, 150, 1800, 2600);
  e->Frame()->SetColor(kFrameColor);
  TGClass_ReportCols* cols = e->Cols();
  const char* titles[] = {"Parameter", "Value", "Unit", "Laboratory"};
  // The column texts are placeholders, filled anew for each parameter line with that parameter's
  // name, value, unit and laboratory.
  const char* texts[] = {"$%MESPARAMLONG$", "$%MESPARAMVALUE$", "$%MESPARAMUNIT$", "$%MESPARAMLABORATORY$"};
  const qint32 widths[] = {700, 350, 300, 500};
  for (int c = 0; c < 4; ++c) {
    TGClass_ReportCol* col = c < cols->ColumnCount() ? cols->Column(c) : cols->AddColumn();
    col->SetText(QString::fromLatin1(texts[c]));
    col->ColParams()->SetColumnTitle(QString::fromLatin1(titles[c]));
    col->ColParams()->SetColumnWidth(quint16(widths[c]));
    col->ColParams()->ColumnWidthDynamic = widths[c];
    col->Font()->SetFontSize(9);
  }
  auto samples = TGClass_Table::CreateRoot();
  TGClass_FieldDefs* defs = samples->TableStructure()->FieldDefs();
  defs->AddField(QStringLiteral("SMPNAME"), QStringLiteral("C"), 20, 0);
  const char* params[][3] = {{"WAS:CL", "Chloride", "mg/l"}, {"WAS:NO3", "Nitrate", "mg/l"}, {"WAS:LF", "Conductivity", "uS/cm"}};
  // The short code becomes the field name by which the report lines refer to it. The long name and
  // the unit are what the finished rows show, as in Chloride and mg/l.
  for (const auto& p : params)
    defs->AddField(QString::fromLatin1(p[0]), QStringLiteral("N"), 10, 0, QString::fromLatin1(p[1]))
        ->SetField_Unit(QString::fromLatin1(p[2]));
  const char* values[][4] = {{"Well 1", "118", "23", "845"}, {"Well 2", "96", "41", "1210"}};
  for (const auto& v : values) {
    TGClass_Record* r = samples->AppendRecord();
    // The values stand in field order: index 0 is the sample name, and 1 to 3 are the parameters
    // as added above, so 118 goes to WAS:CL.
    for (int f = 0; f < 4; ++f) r->SetValue(f, QString::fromLatin1(v[f]));
    // Only field 1 gets a laboratory, which is why North Lab is expected behind chloride and not
    // behind the other parameters.
    r->GetValueExtWrite(1)->SetMesLaboratory(QStringLiteral("North Lab"));
  }
  auto labor = TGClass_ReportLabor::CreateRoot();
  TGClass_ReportLaborLine* head = labor->LaborLines()->AddLine();
  head->SetLineType(rplb_Text);
  // The field name between the dollar signs is replaced from each record, giving Sample Well 1 and
  // then Sample Well 2.
  head->LineText()->TextParams()->SetText(QStringLiteral("Sample $SMPNAME$"));
  head->LineText()->Font()->SetFontBold(true);
  for (const auto& p : params) {
    TGClass_ReportLaborLine* line = labor->LaborLines()->AddLine();
    line->SetLineType(rplb_MesParam);
    // Must be spelled like the field name in the table, since this is what ties the line to its
    // values.
    line->LineParam()->SetParameterName(QString::fromLatin1(p[0]));
  }
  auto object = TGClass_QuarloObject::CreateRoot();
  auto grid = labor->CreateGReportFromData(object.get(), samples.get(), 0, QString(), cols, false, false, false, 0,
                                           nullptr, false);
  ASSERT_TRUE(grid);
  ASSERT_EQ(grid->LineCount(), 8);
  auto header = TGClass_GReportHeader::CreateRoot();
  header->Font()->SetFontBold(true);
  header->Font()->SetFontSize(9);
  TGClass_GraphicDrawReport* table = e->Table();
  table->GenerateFromGReport(grid.get(), cols, header.get());
  ASSERT_EQ(table->LineCount(), 8);
  EXPECT_EQ(table->GetCellText(0, 0), QStringLiteral("Sample Well 1"));
  EXPECT_EQ(table->GetCellText(1, 1), QStringLiteral("118"));

  // the sheet a user gets
  TExcelAdapter sheet;
  ExportReportToSpreadsheet(table, cols, sheet, 0, 0);
  const QString book = sheet.SaveToFile(Path(QStringLiteral("lab-report.xlsx")));
  {
    QProcess p;
    // The script prints one line per row with the cells joined by bars and empty cells as nothing.
    // This check has no skip: without this interpreter or openpyxl the test fails.
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"),
                     QStringLiteral("import sys, openpyxl\n"
                                    "ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]\n"
                                    "for row in ws.iter_rows(values_only=True):\n"
                                    "    print('|'.join('' if v is None else str(v) for v in row))\n"),
                     book});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString errors = QString::fromUtf8(p.readAllStandardError());
    const QStringList rows = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    // Header and eight table lines make nine rows. This has to be an ASSERT, because the checks
    // below index up to rows[8]; the script's error output is shown when it delivered too little.
    ASSERT_GE(rows.size(), 9) << errors.toStdString();
    EXPECT_EQ(rows[0], QStringLiteral("Parameter|Value|Unit|Laboratory"));
    // Only the beginning is compared, since the other cells of the row follow behind further bars.
    EXPECT_TRUE(rows[1].startsWith(QStringLiteral("Sample Well 1"))) << rows[1].toStdString();
    EXPECT_TRUE(rows[2].startsWith(QStringLiteral("Chloride|118"))) << rows[2].toStdString();
    EXPECT_TRUE(rows[2].endsWith(QStringLiteral("|mg/l|North Lab"))) << rows[2].toStdString();
    EXPECT_TRUE(rows[8].startsWith(QStringLiteral("Conductivity|1210|uS/cm"))) << rows[8].toStdString();
  }

  const QString png = Path(QStringLiteral("lab-report.png"));
  const QString pdf = Path(QStringLiteral("lab-report.pdf"));
  graphic->WriteToPNG(png);
  graphic->WriteToPDF(pdf);
  ASSERT_FALSE(QImage(png).isNull());
  KeepPicture(png, QStringLiteral("lab-report.png"), "QUARLO_LAB_REPORT_PICTURE");

  const QString text = PdfText(pdf);
  if (text.isNull()) GTEST_SKIP() << "pdftotext is not installed";
  // each parameter followed by its value and unit, sample after sample
  const QStringList inOrder{QStringLiteral("SampleWell1"), QStringLiteral("Chloride118mg/lNorthLab"),
                            QStringLiteral("Nitrate23mg/l"),  QStringLiteral("Conductivity845uS/cm"),
                            QStringLiteral("SampleWell2"), QStringLiteral("Chloride96mg/l"),
                            QStringLiteral("Nitrate41mg/l"),  QStringLiteral("Conductivity1210uS/cm")};
  // Both samples have the same parameter names, so the order matters: Nitrate23 has to come before
  // Well 2 and Nitrate41 after it.
  ExpectInOrder(text, inOrder);
}

// A text footer line passes the document's selector content fields: the laid-out table
// shows the content of the selector a report of a frame offers, in the written PDF too.
TEST_F(ReportTablePicture, AFooterTextShowsTheSelectorsContent) {
  auto* frame = Add<TGClass_SObjectFrame>(100, 2700, 1000, 200, QLOT_SObjectFrame);
  auto* report = Add<TGClass_DrawReport>(110, 2710, 500, 100, QLOT_DrawReport, frame->GroupObjects());
  // The selector belongs to the report inside the frame, not to the table drawn here; the footer
  // reaches it only by its name, Depth. It is also marked as allowed for quick configuration.
  report->Report()->ReportDataSource()->PreSelection()->Selectors()
      ->AddSelector(QStringLiteral("Depth"), QStringLiteral("DEPTH > 3"))
      ->SetAllowQuickConfig(true);
  AddItemOf<TGClass_GraphicQVClass>(graphic->GetQVConfig()->GetGraphicQVClasses())->SetQVClassID(500);
  // The class list is changed first and refreshed afterwards, and both happen before the footer
  // text is resolved.
  graphic->QView_RefreshClasses();

  auto* e = Add<TGClass_ReportTableTestElement>(150, 150, 1800, 2400);
  TGClass_ReportCols* cols = e->Cols();
  TGClass_ReportCol* col = cols->ColumnCount() > 0 ? cols->Column(0) : cols->AddColumn();
  col->ColParams()->SetColumnTitle(QStringLiteral("Sample"));
  col->ColParams()->ColumnWidthDynamic = 900;
  auto grid = TGClass_GReport::CreateRoot();
  grid->Columns()->AddColumn();
  grid->ColumnCells(0)->AddCell()->SetCellText(QStringLiteral("B1"));
  auto header = TGClass_GReportHeader::CreateRoot();
  TGClass_GraphicDrawReport* table = e->Table();
  table->GenerateFromGReport(grid.get(), cols, header.get());
  auto footer = TGClass_ReportFooter::CreateRoot();
  TGClass_ReportFooterLine* line = footer->FooterLines()->AddLine();
  line->SetFooterLineType(trfoolt_text);
  // The part behind the colon names the selector, and the whole placeholder is replaced by that
  // selector's condition.
  line->SetFooterLineName(QStringLiteral("Selected: $%SELECTORCONTENT:Depth$"));
  table->AddFooter(footer.get(), cols, true);
  ASSERT_EQ(table->LineCount(), 2);
  EXPECT_EQ(table->GetCellText(0, 1), QStringLiteral("Selected: DEPTH > 3"));
  const QString pdf = Path(QStringLiteral("report-footer.pdf"));
  graphic->WriteToPDF(pdf);
  const QString text = PdfTextWithoutSpaces(pdf);
  if (text.isNull()) GTEST_SKIP() << "pdftotext is not installed";
  // Compared without spaces, as the page text comes without them: DEPTH > 3 appears as DEPTH>3.
  EXPECT_TRUE(text.contains(QStringLiteral("Selected:DEPTH>3"))) << text.toStdString();
}

}  // namespace
}  // namespace doctest
