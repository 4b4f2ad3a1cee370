// The report-table element in a layout: a table of 60 rows laid out over two pages, written
// with the document's own PNG and PDF output; pdftotext finds each cell text on its page and
// the repeated header on page 2; the document's AGS export and the element's spreadsheet
// export are read back (the workbook by openpyxl). The picture is kept under
// build/test/pictures/ (and written to QUARLO_REPORT_PAGE_PICTURE when that is set:
// scripts/pictures makes docs/report-page.png so).
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include "DocumentTestSupport.h"
#include "base/StringList.h"
#include "graphics/documents/TG_GraphicExports.h"
#include "graphics/documents/TG_GraphicOutput.h"
#include "graphics/pages/TG_GraphicPage.h"
#include "graphics/primitives/TG_Line.h"
#include "graphics/reportmodel/Quarlo.ExcelAdapter.h"
#include "graphics/reports/TG_DrawReport.h"
#include "support/TestPictureFolder.h"

namespace doctest {
namespace {

// The text of one page of the PDF, white space removed; a null text without pdftotext.
QString PdfPageText(const QString& pdf, int page) {
  // A missing tool gives a null string, not just an empty one, so the caller can tell "cannot
  // check" from "page without text" by isNull().
  const QString exe = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
  if (exe.isEmpty()) return QString();
  QProcess p;
  // The same number as first and last page limits the output to that page, and the final dash
  // sends the text to standard output instead of a file.
  p.start(exe, {QStringLiteral("-raw"), QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                QString::number(page), pdf, QStringLiteral("-")});
  if (!p.waitForFinished(60000)) return QString();
  QString text = QString::fromUtf8(p.readAllStandardOutput());
  // Without white space the neighbouring cells of a row run together, so one search string can
  // cover two cells whatever gap the tool puts between them.
  text.remove(QRegularExpression(QStringLiteral("\\s")));
  return text;
}

// Padded to three digits, so 7 gives S007 and no sample name is the beginning of another.
QString Sample(int i) { return QStringLiteral("S%1").arg(i, 3, 10, QLatin1Char('0')); }
// 1 gives 1.25m, which is also the end of 11.25m; the page check therefore searches for it only
// together with its sample name.
QString Depth(int i) { return QStringLiteral("%1.25m").arg(i); }

class ReportElementPicture : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    // The export settings outlive a single test, so TearDown puts the value back to 1000 for the
    // tests that follow.
    ExportParams().MaxRes = 2000;
  }
  void TearDown() override {
    ExportParams().MaxRes = 1000;
    DocumentTest::TearDown();
  }
};

TEST_F(ReportElementPicture, SixtyRowsOnTwoPagesInThePdfThePngAndTheExports) {
  auto* group = Add<TGClass_DocFrame>(0, 0, 2100, 2970);
  auto* e = Add<TGClass_DrawReport>(200, 200, 1200, 2500, 0, group->GetGroupObjects());
  TGClass_Report* r = e->Report();
  r->ReportHeader()->SetDrawHeader(true);
  r->ReportHeader()->SetRepeatHeader(true);
  r->ReportHeader()->Font()->SetFontBold(true);
  r->ReportLayout()->HorLines()->SetColor(0x808080);
  TGClass_ReportCols* cols = r->ReportCols();
  // Drops whatever columns the report starts with, so that the three added below are the only ones
  // and their indexes match titles and widths.
  cols->FreeAll();
  const char* titles[] = {"Sample", "Depth", "Remark"};
  // The widths add up to 1200, the full width of the element.
  const quint16 widths[] = {300, 300, 600};
  for (int c = 0; c < 3; ++c) {
    TGClass_ReportCol* col = cols->AddColumn();
    col->ColParams()->SetColumnTitle(QString::fromLatin1(titles[c]));
    col->ColParams()->SetColumnWidth(widths[c]);
  }
  auto grid = TGClass_GReport::CreateRoot();
  for (int c = 0; c < 3; ++c) grid->Columns()->AddColumn();
  for (int i = 1; i <= 60; ++i) {
    grid->ColumnCells(0)->AddCell()->SetCellText(Sample(i));
    grid->ColumnCells(1)->AddCell()->SetCellText(Depth(i));
    // Only row 7 has a remark. Its comma and quotes test the quoting in the AGS lines and the
    // plain text in the workbook.
    grid->ColumnCells(2)->AddCell()->SetCellText(i == 7 ? QStringLiteral("clay, \"stiff\"") : QString());
  }
  // The grid has to be laid out before CalcDraw; the page count and the page split read later are
  // results of that calculation.
  e->LayoutGReport(grid.get());
  e->CalcDraw();
  ASSERT_TRUE(e->CalcOK);
  ASSERT_EQ(e->CALC_GetPageCount(), 2) << "60 rows in an element of 2500";
  graphic->SetGRLPagesC();
  ASSERT_EQ(graphic->GetGraphicPage()->PageInformation.PageCount, 2);
  const TFlexPages* pages = e->CALC_GetFlexPages();

  const QString png = Path(QStringLiteral("report-page.png"));
  const QString pdf = Path(QStringLiteral("report-page.pdf"));
  graphic->WriteToPNG(png);
  graphic->WriteToPDF(pdf);
  const QImage image(png);
  ASSERT_FALSE(image.isNull());
  QDir().mkpath(TestPictureFolder());
  // QFile::copy does not overwrite, so a picture from an earlier run must go first or it would
  // stay.
  QFile::remove(TestPictureFolder() + QStringLiteral("/report-page.png"));
  QFile::copy(png, TestPictureFolder() + QStringLiteral("/report-page.png"));
  const QString wanted = qEnvironmentVariable("QUARLO_REPORT_PAGE_PICTURE");
  if (!wanted.isEmpty()) {
    QFile::remove(wanted);
    EXPECT_TRUE(QFile::copy(png, wanted)) << wanted.toStdString();
  }

  // The AGS lines: the first column's title as the heading block, then one quoted row per line.
  TStringList ags;
  ExportAGS(*graphic, ags, QString());
  // One heading line and 60 rows, so row i stands at index i. Quotes inside a cell are doubled, as
  // row 7 shows.
  ASSERT_EQ(ags.Count(), 61);
  EXPECT_EQ(ags[0], QStringLiteral("Sample"));
  EXPECT_EQ(ags[1], QStringLiteral("\"S001\",\"1.25m\",\"\""));
  EXPECT_EQ(ags[7], QStringLiteral("\"S007\",\"7.25m\",\"clay, \"\"stiff\"\"\""));

  // The workbook, read back by openpyxl.
  TExcelAdapter adapter;
  EXPECT_EQ(e->ExportToSpreadsheet(adapter, 0, 0), 61);
  const QString xlsx = adapter.SaveToFile(Path(QStringLiteral("report-page.xlsx")));
  QString python;
  // Takes the first interpreter that starts and can import openpyxl. If neither can, only the
  // reading back of the workbook is left out and the test goes on.
  for (const QString& candidate : {QStringLiteral("/usr/bin/python3"), QStringLiteral("python3")}) {
    QProcess p;
    p.start(candidate, {QStringLiteral("-c"), QStringLiteral("import openpyxl")});
    if (p.waitForFinished(60000) && p.exitCode() == 0) {
      python = candidate;
      break;
    }
  }
  if (!python.isEmpty()) {
    QProcess p;
    p.start(python, {QStringLiteral("-c"),
                     QStringLiteral("import sys, openpyxl\n"
                                    "ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]\n"
                                    "rows = list(ws.iter_rows(values_only=True))\n"
                                    "print(len(rows)); print(rows[1][0]); print(rows[7][2]); print(rows[60][1])\n"),
                     xlsx});
    ASSERT_TRUE(p.waitForFinished(60000));
    // Row 0 of the sheet is the header, so rows[7][2] is the remark of S007 and rows[60][1] the
    // last depth. The quotes are single here, since only the AGS text doubles them.
    EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()).trimmed().split(QLatin1Char('\n')),
              (QStringList{"61", "S001", "clay, \"stiff\"", "60.25m"}))
        << p.readAllStandardError().toStdString();
  }

  const QString first = PdfPageText(pdf, 1);
  // The skip comes this late so that the picture, AGS and workbook checks have already run on a
  // machine without the tool.
  if (first.isNull()) GTEST_SKIP() << "pdftotext is not installed";
  const QString second = PdfPageText(pdf, 2);
  EXPECT_TRUE(first.contains(QLatin1String("DepthRemark"))) << first.toStdString();
  EXPECT_TRUE(second.contains(QLatin1String("DepthRemark"))) << "the header repeats: " << second.toStdString();
  for (int i = 1; i <= 60; ++i) {
    // EndPic(1) is the zero-based index of the last row on page 1, while i counts from 1. If it
    // were 39, rows 1 to 40 would belong to page 1. Each row must be on its own page and absent
    // from the other.
    const bool onFirst = i - 1 <= pages->EndPic(1);
    const QString cell = Sample(i) + Depth(i);
    EXPECT_EQ(first.contains(cell), onFirst) << cell.toStdString();
    EXPECT_EQ(second.contains(cell), !onFirst) << cell.toStdString();
  }
}

}  // namespace
}  // namespace doctest
