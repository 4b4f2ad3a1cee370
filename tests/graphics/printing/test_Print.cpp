/*
 * Prints small documents to PDF, renders them for the preview and draws system print frames, then
 * checks the files, pictures and counters that result. The fixture shares one document and one A4
 * portrait PDF printer among the steps of a test. A printed file is read only after BeginDoc, the
 * printing call and EndDoc have run in that order. The print dialog and the preview receiver are
 * process-wide hooks, so tests that set them clear them through a scope guard.
 */
#include <QDir>
#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>

#include "graphics/documents/DocumentTestSupport.h"
#include "graphics/elements/TG_DrawLine.h"
#include "graphics/elements/TG_DrawRectangle.h"
#include "graphics/printing/Quarlo.Print.h"
#include "graphics/printing/TG_GraphicPrint.h"
#include "support/TestPictureFolder.h"

namespace doctest {
namespace {

// Counts the page objects in the raw bytes of a PDF. The search text also matches the page tree's
// "/Type /Pages", so the character after its 11 bytes decides: one tree node and three pages give
// four hits and a count of 3.
qint32 PdfPageCount(const QByteArray& pdf) {
  qint32 n = 0;
  for (qsizetype i = pdf.indexOf("/Type /Page"); i >= 0; i = pdf.indexOf("/Type /Page", i + 1))
    if (pdf.mid(i + 11, 1) != "s") ++n;
  return n;
}

TEST(Printer, PaperSizeSnapsToTheTableOrFallsBackToThePrintableSize) {
  // 209.8 x 296.8 mm at 600 pixels per inch.
  TPrinterMetrics m{2000 / 10, 2870 / 10, 4724, 6780, 4956, 7011, 600, 600, 118, 118};
  // 4956 pixels at 600 per inch are 2098 tenths of a millimetre and 7011 are 2968, close enough to
  // the 2100 x 2970 row to snap to it.
  TPrinterParams p = ComputePrinterParams(m);
  EXPECT_EQ(p.PrintableSize, QPoint(2000, 2870));
  EXPECT_EQ(p.PaperSize, QPoint(2100, 2970));
  // Despite its name, this is the printable area in pixels, not dots per inch.
  EXPECT_EQ(p.Resolution, QPoint(4724, 6780));
  // 118 pixels are 49.95 tenths of a millimetre, so the offset is rounded; cutting off would give
  // 49.
  EXPECT_EQ(p.Offset, QPoint(50, 50));
  // Landscape A4.
  std::swap(m.PhysWidth, m.PhysHeight);
  EXPECT_EQ(ComputePrinterParams(m).PaperSize, QPoint(2970, 2100));
  // 150 x 150 mm matches no row.
  m.PhysWidth = m.PhysHeight = 3543;
  EXPECT_EQ(ComputePrinterParams(m).PaperSize, QPoint(2000, 2870));
  qint32 w = 0, h = 0;
  EXPECT_FALSE(TQuarloPrinter::PaperSizeOfCode(-1, false, w, h));
  EXPECT_FALSE(TQuarloPrinter::PaperSizeOfCode(7, false, w, h));  // the EXECUTIVE row is not looked up
  // The second argument asks for landscape, which swaps the sheet's 2970 x 4200.
  ASSERT_TRUE(TQuarloPrinter::PaperSizeOfCode(8, true, w, h));
  EXPECT_EQ(QPoint(w, h), QPoint(4200, 2970));
}

class PrinterTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    qprinter.setOutputFormat(QPrinter::PdfFormat);
    qprinter.setOutputFileName(Path(QStringLiteral("out.pdf")));
    qprinter.setPageSize(QPageSize(QPageSize::A4));
    qprinter.setPageOrientation(QPageLayout::Portrait);
    qprinter.setResolution(300);
  }
  // Writes the page count straight into the page information, so no element has to ask for the
  // pages.
  void SetPages(qint32 n) { graphic->GetGraphicPage()->PageInformation.PageCount = n; }
  QPrinter qprinter{QPrinter::HighResolution};
};

TEST_F(PrinterTest, ParametersOfAPdfPrinter) {
  TQuarloPrinter printer(&qprinter);
  const TPrinterParams p = printer.GetPrinterParams();
  EXPECT_EQ(p.PaperSize, QPoint(2100, 2970));
  EXPECT_GT(p.Resolution.x(), 0);
  // Pixels per tenth of a millimetre as a whole number: at 300 dots per inch the ratio is about
  // 1.18, which rounds to 1.
  EXPECT_EQ(printer.PixX(), qRound(double(p.Resolution.x()) / p.PrintableSize.x()));
}

TEST_F(PrinterTest, SetPageParamsSwitchesToLandscapeA3) {
  TQuarloPrinter printer(&qprinter);
  // True means that the printer's page was changed; the same call at the end returns false because
  // nothing is left to change. Width and length describe the upright sheet, so 4200 x 2970 is kept
  // as 2970 by 4200 with orientation 2.
  EXPECT_TRUE(printer.SetPageParams(4200, 2970));
  EXPECT_EQ(printer.PaperWidth, 2970);
  EXPECT_EQ(printer.PaperLength, 4200);
  EXPECT_EQ(printer.PaperOrientation, 2);
  EXPECT_EQ(printer.PaperCode, 8);
  EXPECT_EQ(qprinter.pageLayout().orientation(), QPageLayout::Landscape);
  EXPECT_EQ(printer.GetPrinterParams().PaperSize, QPoint(4200, 2970));
  EXPECT_FALSE(printer.SetPageParams(4200, 2970));
}

TEST_F(PrinterTest, PageRangeIsMadeUsable) {
  TQuarloPrinter printer(&qprinter);
  struct Case {
    qint32 from, to, count, wantFrom, wantTo;
  };
  // 0 to 0 means the whole document. A start outside the document becomes page 1, and an end
  // beyond the last page or before the start becomes the last page: 4 to 9 of 3 gives 1 to 3, and
  // 3 to 2 of 5 gives 3 to 5.
  for (const Case& c : {Case{0, 0, 3, 1, 3}, Case{2, 3, 3, 2, 3}, Case{3, 3, 3, 3, 3}, Case{2, 2, 5, 2, 2},
                        Case{4, 9, 3, 1, 3}, Case{3, 2, 5, 3, 5}, Case{-1, 2, 3, 1, 2}}) {
    printer.FromPage = c.from;
    printer.ToPage = c.to;
    printer.CheckFromToPageNumbers(c.count);
    EXPECT_EQ(printer.FromPage, c.wantFrom) << c.from << ".." << c.to << " of " << c.count;
    EXPECT_EQ(printer.ToPage, c.wantTo) << c.from << ".." << c.to << " of " << c.count;
  }
}

TEST_F(PrinterTest, ThePrintDialogIsAHook) {
  TQuarloPrinter printer(&qprinter);
  EXPECT_FALSE(printer.GetPrinterDialogParams(3, 5));  // no dialog installed: cancelled
  TPrintDialogRequest seen;
  // The request carries values both ways: it arrives filled from the call's arguments, is recorded
  // before it is changed, and brings the user's choice back to the printer.
  SetPrintDialogHook([&](QPrinter&, TPrintDialogRequest& r) {
    seen = r;
    r.PageNumbersChosen = true;
    r.FromPage = 2;
    r.ToPage = 4;
    r.Copies = 2;
    return true;
  });
  // The hook captures local variables by reference, so it must be gone before they are.
  const auto reset = qScopeGuard([] { SetPrintDialogHook(nullptr); });
  EXPECT_TRUE(printer.GetPrinterDialogParams(3, 5));
  EXPECT_TRUE(seen.PageRange);
  EXPECT_EQ(seen.ToPage, 3);
  EXPECT_EQ(seen.MaxPage, 5);
  EXPECT_TRUE(seen.Collate);
  EXPECT_EQ(printer.FromPage, 2);
  EXPECT_EQ(printer.ToPage, 4);
  // This hook accepts without choosing page numbers, so the 2 to 4 of the earlier call must give
  // way to 0 to 0. A maximum of -1 offers no page range at all.
  SetPrintDialogHook([&](QPrinter&, TPrintDialogRequest& r) {
    seen = r;
    return true;
  });
  EXPECT_TRUE(printer.GetPrinterDialogParams(3, -1));
  EXPECT_FALSE(seen.PageRange);
  EXPECT_EQ(printer.FromPage, 0);
  EXPECT_EQ(printer.ToPage, 0);
}

TEST_F(PrinterTest, APrintJobPrintsTheRangeWithNewPagesBetween) {
  SetPages(3);
  struct Case {
    qint32 from, to, pages;
  };
  for (const Case& c : {Case{0, 0, 3}, Case{1, 2, 2}, Case{2, 2, 1}}) {
    const QString name = Path(QStringLiteral("job%1%2.pdf").arg(c.from).arg(c.to));
    // Each job gets its own file, named before BeginDoc starts writing.
    qprinter.setOutputFileName(name);
    TQuarloPrinter printer(&qprinter);
    printer.FromPage = c.from;
    printer.ToPage = c.to;
    // The document is shared by the cases, so its counter is set back for each. It moves on by one
    // per printed page: pages 1 to 2 leave it at 3.
    graphic->Q4_ActPrnPage = 1;
    printer.BeginDoc();
    PrintGraph(*graphic, printer);
    printer.EndDoc();
    EXPECT_EQ(PdfPageCount(ReadFile(name)), c.pages) << c.from << ".." << c.to;
    EXPECT_EQ(graphic->Q4_ActPrnPage, 1 + c.pages);
  }
}

TEST_F(PrinterTest, PrintPageNumbersRunAcrossDocuments) {
  SetPages(2);
  TQuarloPrinter printer(&qprinter);
  printer.BeginDoc();
  // Starting at 4, two pages lead to 6, the number with which a following document would go on.
  // The running number is in the return value; the document's own counter reads 1 afterwards.
  EXPECT_EQ(PrintLayoutPrintPageNumber(*graphic, printer, 4), 6);
  printer.EndDoc();
  EXPECT_EQ(graphic->Q4_ActPrnPage, 1);
}

TEST_F(PrinterTest, PreviewHandsEveryPageToTheReceiver) {
  SetPages(3);
  graphic->Q4_ActPrnPage = 1;
  // With no receiver set the pages are still counted, from 1 to 4, although nobody takes them.
  PrintPreviewGraph(*graphic, nullptr, QStringLiteral("B1"), 0);
  EXPECT_EQ(graphic->Q4_ActPrnPage, 4);
  QList<qint32> pages;
  // The receiver owns the picture and the document copy it is handed. Sizes arrive in tenths of a
  // millimetre.
  SetPrintPreviewReceiver([&](std::unique_ptr<QPicture> meta, TQuarloPtr<TG_Quarlo> copy, qint32 sx, qint32 sy,
                              const QString&, qint32 page, qint32 count, const QString& name, qint32) {
    EXPECT_TRUE(meta);
    EXPECT_TRUE(copy);
    EXPECT_EQ(sx, 2100);
    EXPECT_EQ(sy, 2970);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(name, QStringLiteral("B1"));
    pages.append(page);
  });
  const auto reset = qScopeGuard([] { SetPrintPreviewReceiver(nullptr); });
  PrintPreviewGraph(*graphic, nullptr, QStringLiteral("B1"), 0);
  EXPECT_EQ(pages, (QList<qint32>{1, 2, 3}));
  EXPECT_EQ(graphic->Q4_ActPrnPage, 7);
}

// A depth scale as the print frame sees it.
class TGClass_FrameScale : public TGClass_DocElement, public IQuarloPrintFrameScale {
  QUARLO_CLASS(TGClass_FrameScale, TGClass_DocElement)
 public:
  TDepthScaleTickSide PrintFrameTickSide() override { return Side; }
  bool CheckDraw(TDeviceContext* DrawDC, TG_Quarlo*, const TWO_System& World, const TQL_DrawOptions&) override {
    // The colour has blue in its high byte and red in its low byte: 0xFF0000 reads back from the
    // bitmap as pure blue and 0x00A000 as green 160. The colour thus shows which scale was drawn
    // at a place.
    DrawDC->SelectBrush(TGdiBrush{BS_SOLID, 0, Side == dsto_right ? 0xFF0000u : 0x00A000u, {}});
    World.Rectangle(*DrawDC, ExtR);
    return true;
  }
  TDepthScaleTickSide Side = dsto_right;

 protected:
  TGClass_FrameScale() = default;
};

TEST_F(PrinterTest, SystemPrintFrame) {
  RegisterQuarloClassTable({{TGClass_FrameScale::StaticClass(), QuarloNoForms, 60331}});
  auto* line = Add<TGClass_DrawLine>(0, 0, 100, 0, QLOT_DrawLine);
  // A line is no print frame, so asking for its picture gives a null image.
  EXPECT_TRUE(PrintSystemFrame(*graphic, line).isNull());

  auto* rect = Add<TGClass_DrawRectangle>(300, 500, 400, 100, QLOT_DrawRectangle);
  rect->GetBasic()->SetElementName(QStringLiteral("system print frame"));
  const qint32 frameLayer = graphic->LAYER_Define(0, QStringLiteral("system print frame"), -1);
  ASSERT_GT(frameLayer, 1);
  rect->GetBasic()->SetLayer(quint8(frameLayer));
  auto* group = Add<TGClass_GraphicGroup>(1000, 1000, 200, 200);
  group->GetBasic()->SetElementName(QStringLiteral("system print frame group"));
  // Both scales lie outside the frame, which spans 300 to 700, and can appear in its picture only
  // by being moved for the drawing.
  auto* right = Add<TGClass_FrameScale>(50, 450, 30, 200, QLOT_DrawDepthScale);
  auto* left = Add<TGClass_FrameScale>(1500, 450, 30, 200, QLOT_DrawDepthScale);
  left->Side = dsto_left;
  // Taken before the drawing, to show that no element is added or lost by it.
  const qint32 count = Tree()->Count();

  // The longer side becomes 1000 pixels and the other follows: 400 x 100 gives 1000 x 250.
  const QImage bitmap = PrintSystemFrame(*graphic, rect);
  EXPECT_EQ(bitmap.size(), QSize(1000, 250));
  QDir().mkpath(TestPictureFolder());
  EXPECT_TRUE(bitmap.save(TestPictureFolder() + QStringLiteral("/output-system-print-frame.png")));
  // The scales were drawn inside the frame's edges.
  EXPECT_EQ(bitmap.pixelColor(20, 125), QColor(0, 0, 255));
  // The scale with ticks on the right stands at the left edge and the one with ticks on the left
  // at the right edge. At 2.5 pixels per tenth of a millimetre, a scale 30 wide covers 75 pixels,
  // so both samples lie well inside.
  EXPECT_EQ(bitmap.pixelColor(980, 125), QColor(0, 160, 0));
  // Everything is back.
  EXPECT_EQ(right->GetBasic()->XPos(), 50);
  EXPECT_EQ(left->GetBasic()->XPos(), 1500);
  EXPECT_EQ(group->GetBasic()->XPos(), 1000);
  EXPECT_EQ(group->GetBasic()->YPos(), 1000);
  EXPECT_EQ(rect->GetBasic()->Layer(), frameLayer);
  EXPECT_EQ(Tree()->Count(), count);
  // The test defined only the frame's layer; the one named after the group is there after the
  // drawing and is left hidden.
  TGClass_Layer* groupLayer =
      graphic->GetGraphicLayers()->GetLayers()->FindLayer(QStringLiteral("system print frame group"));
  ASSERT_TRUE(groupLayer);
  EXPECT_FALSE(groupLayer->GetVisible());
}

TEST_F(PrinterTest, AFrameWithoutItsLayerLeavesItsElementsOnLayerZero) {
  auto* rect = Add<TGClass_DrawRectangle>(300, 500, 100, 400, QLOT_DrawRectangle);
  rect->GetBasic()->SetElementName(QStringLiteral("system print frame"));
  // An upright frame of 100 x 400 has its height set to 1000, which makes the width 250.
  EXPECT_EQ(CreateSystemPrintFrameBitmap(*graphic, TIntRect{300, 500, 400, 900}).size(), QSize(250, 1000));
  EXPECT_EQ(rect->GetBasic()->Layer(), 0);
}

TEST_F(PrinterTest, PrintedPagesPutElementsAtTheirPlaceOnThePaper) {
  const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
  if (pdftoppm.isEmpty()) GTEST_SKIP() << "poppler-utils not installed";
  RegisterQuarloClassTable({{TGClass_FrameScale::StaticClass(), QuarloNoForms, 60331}});
  // The element starts at the centre of the A4 page, so any shift or wrong scale moves its corner
  // away from the middle of the picture.
  Add<TGClass_FrameScale>(1050, 1485, 1050, 1485);  // the lower right quarter, blue
  TQuarloPrinter printer(&qprinter);
  printer.BeginDoc();
  PrintGraph(*graphic, printer);
  printer.EndDoc();
  QProcess p;
  // At 20 dots per inch the page is only about 165 x 234 pixels, and -singlefile keeps a page
  // number out of the name, so the result is printed.png.
  p.start(pdftoppm, {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("20"), QStringLiteral("-singlefile"),
                     Path(QStringLiteral("out.pdf")), Path(QStringLiteral("printed"))});
  ASSERT_TRUE(p.waitForFinished(60000));
  const QImage page(Path(QStringLiteral("printed.png")));
  ASSERT_FALSE(page.isNull());
  QDir().mkpath(TestPictureFolder());
  page.save(TestPictureFolder() + QStringLiteral("/output-printed-page.png"));
  const int w = page.width(), h = page.height();
  EXPECT_EQ(page.pixelColor(w * 3 / 4, h * 3 / 4), QColor(0, 0, 255));
  EXPECT_EQ(page.pixelColor(w / 4, h / 4), QColor(255, 255, 255));
  // These two samples lie 3 percent either side of the centre, so the corner may be off by about 6
  // mm across and 9 mm down before one of them fails.
  EXPECT_EQ(page.pixelColor(w * 53 / 100, h * 53 / 100), QColor(0, 0, 255));
  EXPECT_EQ(page.pixelColor(w * 47 / 100, h * 47 / 100), QColor(255, 255, 255));
}

}  // namespace
}  // namespace doctest
