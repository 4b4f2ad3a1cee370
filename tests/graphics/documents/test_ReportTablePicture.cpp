// A laid-out report table drawn by a test element into a page at the line sizes the table
// computed on the drawing device, read back from the document's own PDF and PNG:
// pdftotext finds every cell text in line order, and the PNG has the frame colour under
// each line. The picture is kept under build/test/pictures/ (and written to
// QUARLO_REPORT_TABLE_PICTURE when that is set: scripts/pictures makes
// docs/report-table.png so).
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include "DocumentTestSupport.h"
#include "base/NumberText.h"
#include "graphics/documents/TG_GraphicOutput.h"
#include "graphics/elements/TG_DrawText.h"
#include "graphics/primitives/TG_Line.h"
#include "graphics/reportmodel/TG_GraphicDrawReport.h"
#include "support/TestPictureFolder.h"

namespace doctest {
namespace {

constexpr TColorRef kFrameColor = 0x2060C0;

// Draws a laid-out table from its left top corner: the header, then every line at the
// height the table computes for it on the drawing device; the frame lines each cell kind
// asks for.
class TGClass_ReportTableTestElement : public TGClass_DocElement {
  QUARLO_CLASS(TGClass_ReportTableTestElement, TGClass_DocElement)
  QUARLO_PROPERTIES((Child, 20, Frame, TGClass_Line), (Child, 21, Cols, TGClass_ReportCols),
                    (Child, 22, Table, TGClass_GraphicDrawReport))
 public:
  bool CheckDraw(TDeviceContext* DrawDC, TG_Quarlo* ParentClass, const TWO_System& World,
                 const TQL_DrawOptions& DrawOpt) override {
    auto calc = TGClass_DrawText::CreateRoot();
    calc->PrepareSimpleText(this, GetBasic()->Layer(), nullptr);
    const TIntRect margin{15, 10, 15, 10};
    TGClass_GraphicDrawReport* t = Table();
    const quint8 layer = GetBasic()->Layer();
    const qint32 left = ExtR.Left;
    qint32 y = ExtR.Top;
    Bottoms.clear();
    t->CalculateHeaderHeight(calc.get(), World, *DrawDC, margin);
    qint32 x = left;
    for (int c = 0; c < t->ColumnDefaults()->Count(); ++c) {
      const TGClass_ReportColParams* p = t->GetColumnDefault(c)->ColParams();
      calc->PrepareSimpleText(this, layer, t->Header()->Font());
      calc->RectangleTextOutFontAlign(DrawDC, ParentClass, World, DrawOpt, false,
                                      {x + margin.Left, y + margin.Top, x + p->ColumnWidthDynamic, y + t->HeaderHeight1},
                                      p->FinalTitle());
      x += p->ColumnWidthDynamic;
    }
    Frame()->DrawWorld(DrawDC, ParentClass, World, layer, left, y, x, y);
    y += t->HeaderHeight1;
    Frame()->DrawWorld(DrawDC, ParentClass, World, layer, left, y, x, y);
    for (int l = 0; l < t->LineCount(); ++l) {
      TGClass_GReportLine* line = t->CalculateSizeOfLine(l, calc.get(), World, *DrawDC, margin);
      qint32 cx = left;
      for (int i = 0; i < line->CellCount(); ++i) {
        TGClass_GReportCell* cell = line->Cell(i);
        const qint32 w = t->GetCellWide(i, cell);
        TGClass_Font* font = cell->CellDesign() ? cell->CellDesign()->Font() : t->GetColumnDefault(i)->Font();
        calc->PrepareSimpleText(this, layer, font);
        if (!cell->CellText().isEmpty())
          calc->RectangleTextOutFontAlign(DrawDC, ParentClass, World, DrawOpt, true,
                                          {cx + margin.Left, y + margin.Top, cx + w - margin.Right,
                                           y + line->GraphicLineHeight},
                                          cell->CellText());
        if (CellTypeHasBottomLine(cell->CellType()))
          Frame()->DrawWorld(DrawDC, ParentClass, World, layer, cx, y + line->GraphicLineHeight, cx + w,
                             y + line->GraphicLineHeight);
        if (CellDrawsRightLine(cell->CellType(), i, line->CellCount()))
          Frame()->DrawWorld(DrawDC, ParentClass, World, layer, cx + w, y, cx + w, y + line->GraphicLineHeight);
        cx += w;
      }
      y += line->GraphicLineHeight;
      Bottoms << y;
    }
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
  if (exe.isEmpty()) return QString();
  QProcess p;
  p.start(exe, {QStringLiteral("-raw"), pdf, QStringLiteral("-")});
  if (!p.waitForFinished(60000)) return QString();
  QString text = QString::fromUtf8(p.readAllStandardOutput());
  text.remove(QRegularExpression(QStringLiteral("\\s")));
  return text;
}

using ReportTablePicture = PicturePageTest<TGClass_ReportTableTestElement, 60342>;

TEST_F(ReportTablePicture, CellTextsInThePdfAndLinesInThePng) {
  auto* e = Add<TGClass_ReportTableTestElement>(150, 150, 1800, 2600);
  e->Frame()->SetColor(kFrameColor);
  TGClass_ReportCols* cols = e->Cols();
  const char* titles[] = {"Sample", "Description", "Water content"};
  const qint32 widths[] = {350, 900, 450};
  for (int c = 0; c < 3; ++c) {
    TGClass_ReportCol* col = c < cols->ColumnCount() ? cols->Column(c) : cols->AddColumn();
    col->ColParams()->SetColumnTitle(QString::fromLatin1(titles[c]));
    col->ColParams()->ColumnWidthDynamic = widths[c];
    col->Font()->SetFontSize(9);
  }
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
    grid->ColumnCells(2)->AddCell()->SetCellText(FloatToStrFixed(12.5 + 3.25 * i, 2));
  }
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
  table->AddFooter(footer.get(), cols, true);
  ASSERT_EQ(table->LineCount(), 7);
  EXPECT_EQ(table->GetCellText(0, 1), QString()) << "a repeated sample shows once";

  const QString png = Path(QStringLiteral("report-table.png"));
  const QString pdf = Path(QStringLiteral("report-table.pdf"));
  graphic->WriteToPNG(png);
  const QList<qint32> pngBottoms = e->Bottoms;
  graphic->WriteToPDF(pdf);
  const QImage image(png);
  ASSERT_FALSE(image.isNull());
  QDir().mkpath(TestPictureFolder());
  QFile::remove(TestPictureFolder() + QStringLiteral("/report-table.png"));
  QFile::copy(png, TestPictureFolder() + QStringLiteral("/report-table.png"));
  const QString wanted = qEnvironmentVariable("QUARLO_REPORT_TABLE_PICTURE");
  if (!wanted.isEmpty()) {
    QFile::remove(wanted);
    EXPECT_TRUE(QFile::copy(png, wanted)) << wanted.toStdString();
  }

  // Every line is as high as its wrapped text: the description lines that wrap are higher.
  ASSERT_EQ(pngBottoms.size(), 7);
  EXPECT_GT(pngBottoms[0] - 150, pngBottoms[1] - pngBottoms[0]);
  // The frame colour under every line that closes: column 2's cells all draw their bottom.
  const double toPixels = double(image.width()) / 2100;
  const QColor frame(GetRValue(kFrameColor), GetGValue(kFrameColor), GetBValue(kFrameColor));
  const int px = int(std::lround((150 + 350 + 900 + 200) * toPixels));
  for (int l = 0; l < pngBottoms.size(); ++l) {
    const int py = int(std::lround(pngBottoms[l] * toPixels));
    bool found = false;
    for (int dy = -2; dy <= 2 && !found; ++dy) found = image.pixelColor(px, py + dy) == frame;
    EXPECT_TRUE(found) << "line " << l << " at " << py;
  }

  const QString text = PdfText(pdf);
  if (text.isNull()) GTEST_SKIP() << "pdftotext is not installed";
  qsizetype at = 0;
  QStringList inOrder{QStringLiteral("Sample"), QStringLiteral("Description"), QStringLiteral("Watercontent")};
  for (int l = 0; l < table->LineCount(); ++l)
    for (int i = 0; i < table->Line(l)->CellCount(); ++i)
      if (!table->GetCellText(i, l).isEmpty()) inOrder << QString(table->GetCellText(i, l)).remove(u' ');
  for (const QString& t : inOrder) {
    const qsizetype found = text.indexOf(t, at);
    EXPECT_GE(found, 0) << t.toStdString() << " after " << at << " in " << text.toStdString();
    if (found >= 0) at = found + t.size();
  }
}

}  // namespace
}  // namespace doctest
