/*
 * Renders a graphic document to PNG, JPG, BMP, metafile, PDF and the clipboard, and checks each
 * result by reading it back with a decoder instead of trusting the call. Document tests work on
 * the fixture's graphic, whose default page is A4 in tenths of a millimetre, while the PDF tests
 * drive a PDF document directly. That document is used in a fixed order: settings and page size,
 * begin, draw, end, then fetch the bytes. Language, write faults, dialogs and the owner password
 * are process-wide, so the tests that change them put them back.
 */
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QPicture>
#include <QProcess>
#include <QStandardPaths>

#include "DocumentTestSupport.h"
#include "base/Quarlo.Dialogs.h"
#include "base/Quarlo.FileWriter.h"
#include "base/EXT_INIT.h"
#include "platform/Registry.h"
#include "graphics/documents/TG_GraphicOutput.h"
#include "graphics/documents/TG_PDFSettings.h"
#include "graphics/elements/TG_DrawRectangle.h"
#include "objectmodel/Quarlo.Clipboard.h"
#include "objectmodel/TG_StringResources.h"
#include "support/TestPictureFolder.h"
#include <qpdf/qpdf-c.h>

namespace doctest {
namespace {

// The folder is made first because saving an image does not create directories. A failed save is
// recorded as a test failure but does not stop the caller.
void SaveTestPicture(const QString& name, const QImage& image) {
  QDir().mkpath(TestPictureFolder());
  EXPECT_TRUE(image.save(TestPictureFolder() + QLatin1Char('/') + name + QStringLiteral(".png"))) << name.toStdString();
}

class GraphicOutputTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
  }
  // Writes the page count straight into the page information, so a test gets several pages without
  // content that would fill them.
  void SetPages(qint32 count) { graphic->GetGraphicPage()->PageInformation.PageCount = count; }
  // Both sizes are in tenths of a millimetre: A4 upright is 2100 by 2970.
  void SetPageSize(qint32 x, qint32 y) {
    graphic->GetGraphicPage()->GetPageParams()->SetPageSizeX(x);
    graphic->GetGraphicPage()->GetPageParams()->SetPageSizeY(y);
  }
};

TEST_F(GraphicOutputTest, A4AtMaxResGives707By1000And3367PixelsPerMetre) {
  qint32 w = 0, h = 0, dpm = 0;
  // The longer side gets the 1000 pixels, the other follows the page: 1000 * 2100 / 2970 = 707.
  // The resolution is 1000 pixels over 0.297 m, which is 3367 per metre.
  graphic->GetMaxExtendSize(1000, w, h, dpm);
  EXPECT_EQ(w, 707);
  EXPECT_EQ(h, 1000);
  EXPECT_EQ(dpm, 3367);
  qint32 pw = 0, ph = 0;
  // PNG stores its resolution as whole pixels per metre, so the 3367 must come back from the file
  // without a rounding difference.
  const QByteArray png = graphic->GetPNGStream(1, 1000, QLDT_Printer, pw, ph);
  const QImage image = QImage::fromData(png, "PNG");
  EXPECT_EQ(image.size(), QSize(707, 1000));
  EXPECT_EQ(image.dotsPerMeterX(), 3367);
  EXPECT_EQ(image.dotsPerMeterY(), 3367);
}

// A page without size exports no image: the user reads why in the user's language.
TEST_F(GraphicOutputTest, APageWithoutSizeIsRefusedInTheUsersLanguage) {
  LoadAllStringResources();
  SetPageSize(0, 0);
  const std::pair<TResourceLanguage, QString> shown[] = {{gstr_german, QStringLiteral("Ungültige Bildgröße.")},
                                                         {gstr_english, QStringLiteral("Invalid image size.")}};
  for (const auto& [language, text] : shown) {
    // The message is looked up in the language set at the time of the error, so switching between
    // two calls on the same document is enough.
    UserLanguage = language;
    qint32 pw = 0, ph = 0;
    try {
      graphic->GetPNGStream(1, 1000, QLDT_Printer, pw, ph);
      // Reached when no exception came. It records the failure without leaving the loop, so the
      // second language is still tried.
      ADD_FAILURE() << "exported";
    } catch (const EQuarloError& e) {
      EXPECT_EQ(e.Message(), text);
    }
  }
  UserLanguage = gstr_english;
}

TEST_F(GraphicOutputTest, MetaFileDivisorKeepsCoordinatesBelow32000) {
  // The expected values follow the larger side, taken without its sign, divided by 32000 in whole
  // numbers plus one: 31999 gives 1, 32000 gives 2 and -64000 gives 3.
  EXPECT_EQ(TGClass_Graphic::MetaFileDivisor(2100, 2970), 1);
  EXPECT_EQ(TGClass_Graphic::MetaFileDivisor(31999, 100), 1);
  EXPECT_EQ(TGClass_Graphic::MetaFileDivisor(32000, 100), 2);
  EXPECT_EQ(TGClass_Graphic::MetaFileDivisor(40000, 2970), 2);  // 4 m
  EXPECT_EQ(TGClass_Graphic::MetaFileDivisor(100, -64000), 3);
  SetPageSize(40000, 2970);
  // Divisor 2 turns the page into 20000 by 1485. At 96 dots per inch, with 254 tenths of a
  // millimetre to the inch, the picture becomes 7559 by 561.
  const std::unique_ptr<QPicture> meta = graphic->GetMetaFile(TGClass_Graphic::mfo_All | TGClass_Graphic::mfo_WholePage);
  EXPECT_EQ(meta->boundingRect(), QRect(0, 0, MulDiv(20000, 96, 254), MulDiv(1485, 96, 254)));
}

TEST_F(GraphicOutputTest, MetaFileOfAnEmptyExtentIsEmpty) {
  // Without the whole-page flag the extent comes from the elements, and there are none here. The
  // caller still gets a picture object, an empty one, not a null pointer.
  const std::unique_ptr<QPicture> meta = graphic->GetMetaFile(TGClass_Graphic::mfo_All);
  EXPECT_TRUE(meta->isNull());
}

TEST_F(GraphicOutputTest, PageFilesAreNamedWithThePageNumber) {
  // The first page keeps the plain name and later pages get their number before the extension. The
  // dot in the folder name "/a.b" must not be taken for the start of an extension.
  EXPECT_EQ(TGClass_Graphic::PageFileName(QStringLiteral("/a/map.png"), 1), QStringLiteral("/a/map.png"));
  EXPECT_EQ(TGClass_Graphic::PageFileName(QStringLiteral("/a/map.png"), 2), QStringLiteral("/a/map (2).png"));
  EXPECT_EQ(TGClass_Graphic::PageFileName(QStringLiteral("/a.b/map"), 3), QStringLiteral("/a.b/map (3)"));
  SetPages(3);
  // Page 2 is made active so that the check after the export can tell a restored page from one
  // left at the first or last page written.
  graphic->SetActiveGraphPage(2);
  graphic->WriteToPNG(Path(QStringLiteral("map.png")));
  for (const char* name : {"map.png", "map (2).png", "map (3).png"}) {
    const QImage image(Path(QString::fromLatin1(name)));
    EXPECT_EQ(image.size(), QSize(707, 1000)) << name;
  }
  EXPECT_FALSE(QFile::exists(Path(QStringLiteral("map (4).png"))));
  EXPECT_EQ(graphic->GetActiveGraphPage(), 2);
  graphic->WriteToJPG(Path(QStringLiteral("map.jpg")));
  graphic->WriteToBMP(Path(QStringLiteral("map.bmp")));
  EXPECT_EQ(QImage(Path(QStringLiteral("map (3).jpg"))).size(), QSize(707, 1000));
  EXPECT_EQ(QImage(Path(QStringLiteral("map (2).bmp"))).size(), QSize(707, 1000));
}

TEST_F(GraphicOutputTest, AWriteThatFailsLeavesTheOldFile) {
  const QString name = Path(QStringLiteral("map.png"));
  WriteFile(name, "old");
  // The hook returns an error number for a step, or 0 to let it pass. Failing at the flush means
  // the new bytes were already handed over, so the old file survives only if it is not overwritten
  // in place.
  SetFileWriteFault([](TFileWriteStep step) { return step == TFileWriteStep::Flush ? ENOSPC : 0; });
  const auto reset = qScopeGuard([] { SetFileWriteFault(nullptr); });
  EXPECT_THROW(graphic->WriteToPNG(name), EQuarloError);
  EXPECT_EQ(ReadFile(name), QByteArray("old"));
  // The automation call throws as the direct one does, and in addition leaves code 8 in the
  // document for callers that read the error afterwards.
  EXPECT_THROW(graphic->GetImageData(name, 11, 100, -1, 1, 1), EQuarloError);
  EXPECT_EQ(graphic->LastAutomationError, 8);
  EXPECT_EQ(ReadFile(name), QByteArray("old"));
}

TEST_F(GraphicOutputTest, ImageDataByType) {
  EXPECT_TRUE(graphic->GetImageData(QString(), 31, 100, -1, 1, 1).isEmpty());
  EXPECT_TRUE(graphic->GetImageData(QString(), 32, 100, -1, 1, 1).isEmpty());
  const QByteArray png = graphic->GetImageData(QString(), 12, 100, -1, 1, 1);
  EXPECT_TRUE(png.startsWith("\x89PNG"));
  // 100 * 2100 / 2970 is 70.7, so the width is rounded to 71 and not cut to 70.
  EXPECT_EQ(graphic->LastImageWidth, 71);
  EXPECT_EQ(graphic->LastImageHeight, 100);
  EXPECT_EQ(graphic->LastAutomationError, 0);
  const QByteArray jpg = graphic->GetImageData(Path(QStringLiteral("p.jpg")), 1, 200, 500, 1, 1);
  EXPECT_TRUE(jpg.startsWith("\xFF\xD8"));
  // With a file name the call does both: it writes the file and returns the same bytes.
  EXPECT_EQ(ReadFile(Path(QStringLiteral("p.jpg"))), jpg);
  EXPECT_EQ(graphic->LastImageHeight, 200);
  const QByteArray pdf = graphic->GetImageData(QString(), 41, 100, -1, 1, 1);
  EXPECT_TRUE(pdf.startsWith("%PDF"));
  EXPECT_EQ(graphic->LastImageHeight, 200);  // not for PDF
}

// The types without a format give no data; the call still ends well: the last error goes
// back to 0 and the (empty) data is written to the file asked for, the image size stays.
TEST_F(GraphicOutputTest, ImageDataWithoutFormatEndsWell) {
  // A real export first sets the remembered size to 71 by 100, so the checks below can tell an
  // untouched size from one reset to 0.
  graphic->GetImageData(QString(), 12, 100, -1, 1, 1);
  for (qint32 type : {31, 32}) {
    // A stale error code and old file content are planted, so that the reset to 0 and the
    // overwrite with nothing become visible.
    graphic->LastAutomationError = 8;
    const QString file = Path(QStringLiteral("none-%1.bin").arg(type));
    WriteFile(file, QByteArray("old"));
    EXPECT_TRUE(graphic->GetImageData(file, type, 100, -1, 1, 1).isEmpty()) << type;
    EXPECT_EQ(graphic->LastAutomationError, 0) << type;
    EXPECT_EQ(ReadFile(file), QByteArray()) << type;
    EXPECT_EQ(graphic->LastImageWidth, 71) << type;
    EXPECT_EQ(graphic->LastImageHeight, 100) << type;
  }
}

// An element that records the render context and the no-data switch it was drawn with.
class TGClass_OutputProbe : public TGClass_DocElement {
  QUARLO_CLASS(TGClass_OutputProbe, TGClass_DocElement)
 public:
  bool CheckDraw(TDeviceContext* DrawDC, TG_Quarlo* ParentClass, const TWO_System& World,
                 const TQL_DrawOptions& DrawOpt) override {
    (void)ParentClass;
    // Appends one entry for each draw, so the lists also show how often an export drew the
    // element. Without a document the entry is 0.
    Seen.append(Doc && Doc->RenderContext() == RC_Export ? 1 : 0);
    NoData.append(ShowNoDataFrame(DrawOpt));
    // Unlike the two lists this keeps just the latest draw's destination.
    Dest = DrawOpt.OutDest;
    // The colour has red in its lowest byte, so 0x0000FF paints pure red. The pixel and SVG checks
    // look for that colour.
    DrawDC->SelectBrush(TGdiBrush{BS_SOLID, 0, 0x0000FF, {}});
    World.Rectangle(*DrawDC, ExtR);
    return true;
  }
  // Not owned. A test sets it after adding the probe; until then the probe draws normally but
  // cannot report the render context.
  TGClass_Graphic* Doc = nullptr;
  QList<int> Seen;
  QList<bool> NoData;
  TQL_DestType Dest = QLDT_Screen;

 protected:
  TGClass_OutputProbe() = default;
};

TEST_F(GraphicOutputTest, ExportsRenderInTheExportContextAndDataFollowsTheImageType) {
  RegisterQuarloClassTable({{TGClass_OutputProbe::StaticClass(), QuarloNoForms, 60321}});
  auto* probe = Add<TGClass_OutputProbe>(100, 100, 500, 500);
  probe->Doc = graphic.get();
  graphic->GetImageData(QString(), 11, 100, -1, 1, 1);
  graphic->GetImageData(QString(), 12, 100, -1, 1, 1);
  // One entry for each of the two calls: an export draws the element once. Type 11 draws without
  // the no-data frame and type 12 with it.
  EXPECT_EQ(probe->Seen, (QList<int>{1, 1}));
  EXPECT_EQ(probe->NoData, (QList<bool>{false, true}));
  EXPECT_EQ(probe->Dest, QLDT_Printer);
  // The export context must end with the export, otherwise later drawing on the screen would
  // behave like an export.
  EXPECT_EQ(graphic->RenderContext(), RC_Display);
  const QImage image = QImage::fromData(graphic->GetImageData(QString(), 11, 1000, -1, 1, 1), "PNG");
  // At 1000 pixels for 2970 units the probe, which spans 100 to 600, covers about pixels 34 to
  // 202. So 160 lies inside it and 20 lies on bare page.
  EXPECT_EQ(image.pixelColor(160, 160), QColor(255, 0, 0));
  EXPECT_EQ(image.pixelColor(20, 20).alpha(), 0);  // white is transparent
}

// The drawing as an enhanced metafile, read back by libemf2svg's converter: the extent of
// the drawing (a red square of 50 mm, selected) fills the picture.
TEST_F(GraphicOutputTest, EmfFileAndImageDataHoldTheDrawingOverItsExtent) {
  RegisterQuarloClassTable({{TGClass_OutputProbe::StaticClass(), QuarloNoForms, 60321}});
  auto* probe = Add<TGClass_OutputProbe>(100, 100, 500, 500);
  probe->Doc = graphic.get();
  graphic->CalcAllDraw();  // laid out, as a document shown or loaded is
  probe->GetBasic()->SetSelected(true);  // the extent of the drawing is the selection's
  const QString emf = Path(QStringLiteral("drawing.emf"));
  WriteToEMF(*graphic, emf);
  const QByteArray bytes = ReadFile(emf);
  // An extended EMF header is 108 bytes long, and its signature stands at offset 40. A shorter
  // file would make the byte checks below pointless, so the test stops here.
  ASSERT_GT(bytes.size(), 108);
  EXPECT_EQ(bytes.mid(40, 4), QByteArray(" EMF"));
  // The file writer and the automation call must give identical bytes. The 100 passed as size has
  // no effect here: the reported size is the extent in document units, 500 by 500.
  EXPECT_EQ(graphic->GetImageData(QString(), 21, 100, -1, 1, 1), bytes);
  EXPECT_EQ(graphic->LastImageWidth, 500);
  EXPECT_EQ(graphic->LastImageHeight, 500);
  EXPECT_EQ(graphic->GetImageData(QString(), 22, 100, -1, 1, 1), bytes);
  QProcess conv;
  conv.start(QStringLiteral("emf2svg-conv"), {QStringLiteral("-i"), emf, QStringLiteral("-o"), Path(QStringLiteral("drawing.svg"))});
  // This is also false when the converter could not be started, so the test needs that program
  // installed. The exit code means something only after the process has finished.
  ASSERT_TRUE(conv.waitForFinished(60000));
  ASSERT_EQ(conv.exitCode(), 0) << conv.readAllStandardError().toStdString();
  const QString svg = QString::fromUtf8(ReadFile(Path(QStringLiteral("drawing.svg"))));
  EXPECT_TRUE(svg.contains(QLatin1String("#FF0000"), Qt::CaseInsensitive)) << svg.left(3000).toStdString();
}

// A drawing of which nothing is selected goes whole into the metafile of all elements: the
// picture spans the union of the extents of its two squares, and libemf2svg's converter
// reads the red of the drawing back.
TEST_F(GraphicOutputTest, AnUnselectedDrawingGoesWholeIntoTheMetafile) {
  RegisterQuarloClassTable({{TGClass_OutputProbe::StaticClass(), QuarloNoForms, 60321}});
  for (auto* probe : {Add<TGClass_OutputProbe>(100, 100, 500, 500), Add<TGClass_OutputProbe>(1000, 200, 300, 600)})
    probe->Doc = graphic.get();
  graphic->CalcAllDraw();
  const QString emf = Path(QStringLiteral("unselected.emf"));
  WriteToEMF(*graphic, emf);
  const QByteArray bytes = ReadFile(emf);
  ASSERT_GT(bytes.size(), 108);
  EXPECT_EQ(bytes.mid(40, 4), QByteArray(" EMF"));
  EXPECT_EQ(graphic->GetImageData(QString(), 21, 100, -1, 1, 1), bytes);
  // The squares span 100 to 600 and 1000 to 1300 across, 100 to 600 and 200 to 800 down. Their
  // union is 1300 - 100 = 1200 wide and 800 - 100 = 700 high.
  EXPECT_EQ(graphic->LastImageWidth, 1200);
  EXPECT_EQ(graphic->LastImageHeight, 700);
  QProcess conv;
  conv.start(QStringLiteral("emf2svg-conv"),
             {QStringLiteral("-i"), emf, QStringLiteral("-o"), Path(QStringLiteral("unselected.svg"))});
  ASSERT_TRUE(conv.waitForFinished(60000));
  ASSERT_EQ(conv.exitCode(), 0) << conv.readAllStandardError().toStdString();
  const QString svg = QString::fromUtf8(ReadFile(Path(QStringLiteral("unselected.svg"))));
  EXPECT_TRUE(svg.contains(QLatin1String("#FF0000"), Qt::CaseInsensitive)) << svg.left(3000).toStdString();
}

TEST_F(GraphicOutputTest, FittedRectangleKeepsThePageAspectCentred) {
  // At full height the page is 707 wide, which leaves 293 pixels. Half of that, cut to 146, is the
  // left margin, and the right edge is 146 + 707 = 853.
  EXPECT_EQ(graphic->GetFittedGraphicRect(0, 0, 1000, 1000), (TIntRect{146, 0, 853, 1000}));
  EXPECT_EQ(graphic->GetFittedGraphicRect(0, 0, 210, 297), (TIntRect{0, 0, 210, 297}));
}

class NoOverwrite : public TNoDialogs {
 public:
  // Stands in for the user: keeps the text of each question and returns the preset answer, which
  // is No until a test changes it.
  int MessageDlg(const TMessageDlgRequest& request) override {
    Texts.append(request.Text);
    return Answer;
  }
  QStringList Texts;
  int Answer = mrNo;
};

TEST_F(GraphicOutputTest, WriteToPDFAsksBeforeItReplacesAFile) {
  NoOverwrite dialogs;
  SetQuarloDialogs(&dialogs);
  // Declared after the dialogs object, so it runs before that object is destroyed and the global
  // pointer never outlives its target.
  const auto reset = qScopeGuard([] { SetQuarloDialogs(nullptr); });
  const QString name = Path(QStringLiteral("map.pdf"));
  graphic->WriteToPDF(name);  // a new file: no question
  EXPECT_TRUE(dialogs.Texts.isEmpty());
  EXPECT_TRUE(ReadFile(name).startsWith("%PDF"));
  WriteFile(name, "old");
  // The user declines, so exactly one question is recorded, it names the file, and the old content
  // stays.
  graphic->WriteToPDF(name);
  ASSERT_EQ(dialogs.Texts.size(), 1);
  EXPECT_TRUE(dialogs.Texts[0].contains(QStringLiteral("map.pdf"))) << dialogs.Texts[0].toStdString();
  EXPECT_EQ(ReadFile(name), QByteArray("old"));
  dialogs.Answer = mrYes;
  graphic->WriteToPDF(name);
  EXPECT_TRUE(ReadFile(name).startsWith("%PDF"));
}

TEST_F(GraphicOutputTest, AttachToPDFDocumentCountsPrintPages) {
  SetPages(2);
  TQuarloSynPDFDocument pdf;
  // The return value is the running print page number: 5 pages before plus the 2 of this document
  // gives 7. The test itself never begins or ends the PDF; the call leaves it closed with its
  // bytes complete.
  EXPECT_EQ(graphic->AttachToPDFDocument(pdf, 5, true), 7);
  EXPECT_EQ(graphic->Q4_ActPrnPage, 7);
  EXPECT_FALSE(pdf.IsOpen());
  EXPECT_TRUE(pdf.Bytes().startsWith("%PDF"));
  // The character after "/Page" is part of the search so that the page tree node, "/Type /Pages",
  // is not counted as a page.
  EXPECT_EQ(pdf.Bytes().count("/Type /Page\n") + pdf.Bytes().count("/Type /Page\r") +
                pdf.Bytes().count("/Type /Page "),
            2);
}

TEST(PDFDocument, VectorOrRasterRule) {
  TQuarloSynPDFDocument pdf;
  struct Case {
    qint32 w, h;
    bool pictures, raster;
  };
  // A4 stays vector in both orientations, with or without pictures. One millimetre wider, a page
  // is rasterised if it holds pictures, and at 420 x 297 it is rasterised even without them.
  for (const Case& c : {Case{210, 297, true, false}, Case{211, 297, true, true}, Case{211, 297, false, false},
                        Case{420, 297, false, true}, Case{297, 210, false, false}, Case{297, 210, true, false}}) {
    pdf.SetupPage(c.w, c.h);
    EXPECT_EQ(pdf.RasterisesPage(c.w, c.h, c.pictures), c.raster) << c.w << " x " << c.h << " " << c.pictures;
  }
  // The setting overrides the size rule: even an A4 page without pictures becomes an image.
  pdf.AsImage = true;
  pdf.SetupPage(210, 297);
  EXPECT_TRUE(pdf.RasterisesPage(210, 297, false));
  pdf.SetupPage(297, 210);
  EXPECT_EQ(pdf.Orientation(), QPageLayout::Landscape);
  // A square page counts as portrait; landscape needs a width greater than the height.
  pdf.SetupPage(210, 210);
  EXPECT_EQ(pdf.Orientation(), QPageLayout::Portrait);
}

// Whether the document opens with the password (nullptr: none).
bool Opens(const QByteArray& pdf, const char* password) {
  qpdf_data q = qpdf_init();
  // Refused passwords are an expected outcome here, so qpdf must not print them as errors.
  qpdf_silence_errors(q);
  qpdf_read_memory(q, "test", pdf.constData(), static_cast<unsigned long long>(pdf.size()), password);
  // The result has to be read before the cleanup, which frees the handle.
  const bool ok = !qpdf_has_error(q);
  qpdf_cleanup(&q);
  return ok;
}

// Makes the smallest finished document, one A4 page with an empty picture. The bytes are taken
// after the document has ended, when the file is complete.
QByteArray EmptyDocument(TQuarloSynPDFDocument& pdf) {
  pdf.SetupPage(210, 297);
  pdf.BeginDoc();
  pdf.DrawMeta(QRectF(0, 0, 210, 297), QPicture());
  pdf.EndDoc();
  return pdf.Bytes();
}

TEST(PDFDocument, AuthorAndAES256Encryption) {
  TQuarloSynPDFDocument plain;
  const QByteArray raw = EmptyDocument(plain);
  EXPECT_EQ(plain.ExportPDFBytes(), raw);  // nothing to add: Qt's bytes as they are
  EXPECT_FALSE(raw.contains("/Author"));
  EXPECT_FALSE(raw.contains("/Encrypt"));

  TQuarloSynPDFDocument authored;
  EmptyDocument(authored);
  // Set after the document has ended and still found in the result: author and encryption are
  // applied at export, not while drawing, so one finished document can be exported with different
  // settings.
  authored.Author = QStringLiteral("Ada");
  const QByteArray withAuthor = authored.ExportPDFBytes();
  EXPECT_TRUE(withAuthor.contains("/Author (Ada)")) << withAuthor.left(3000).toStdString();
  EXPECT_FALSE(withAuthor.contains("/Encrypt"));

  TQuarloSynPDFDocument secret;
  EmptyDocument(secret);
  secret.UseEncryption = true;
  secret.UserPassword = QStringLiteral("geheim");
  QTemporaryDir dir;
  const QString name = dir.filePath(QStringLiteral("x.pdf"));
  secret.ExportPDF(name);
  QFile f(name);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray encrypted = f.readAll();
  EXPECT_TRUE(encrypted.contains("/Encrypt"));
  // In the encryption dictionary version 5 with revision 6 stands for AES-256.
  EXPECT_TRUE(encrypted.contains("/V 5") && encrypted.contains("/R 6")) << "AES-256";
  EXPECT_FALSE(Opens(encrypted, nullptr));
  EXPECT_FALSE(Opens(encrypted, "wrong"));
  EXPECT_TRUE(Opens(encrypted, "geheim"));
  // The owner password is random per export unless the installation gives one.
  const QByteArray again = secret.ExportPDFBytes();
  // Cuts out the owner entry: four characters of key and bracket plus 96 hex digits for its 48
  // bytes. If the entry is absent from both exports, two empty arrays compare equal and the check
  // below fails, as it should.
  const auto ownerEntry = [](const QByteArray& pdf) {
    const qsizetype at = pdf.indexOf("/O <");
    return at < 0 ? QByteArray() : pdf.mid(at, 100);
  };
  EXPECT_NE(ownerEntry(encrypted), ownerEntry(again));
  SetPDFOwnerPassword(QStringLiteral("installation"));
  const auto reset = qScopeGuard([] { SetPDFOwnerPassword(QString()); });
  // The same document opens with the installation's password as soon as that is set, because the
  // owner password is chosen anew at each export.
  EXPECT_TRUE(Opens(secret.ExportPDFBytes(), "installation"));
}

TEST(PDFDocument, DamagedBytesGiveAClearError) {
  // The bytes start like a PDF but hold no objects, so recognising the header is not enough. The
  // failure must arrive as the program's own error type.
  EXPECT_THROW(FinishPDFDocument(QByteArray("%PDF-1.4 not a document"), QStringLiteral("A"), false, {}, {}),
               EQuarloError);
}

TEST_F(GraphicOutputTest, PDFSettingsDefaultsAndStore) {
  // An in-memory store replaces the user's registry, so the test starts without saved settings and
  // does not touch real ones.
  SetUserRegistry(std::make_unique<TMemRegistryStore>());
  TQuarloPtr<TGClass_PDF_Settings> s = TGClass_PDF_Settings::CreateRoot();
  EXPECT_TRUE(s->Author().isEmpty());
  EXPECT_EQ(s->Quality(), 80);
  EXPECT_FALSE(s->UseEncryption());
  EXPECT_FALSE(s->AsImage());
  TQuarloSynPDFDocument pdf;
  pdf.AssignUserPDFSettings();
  EXPECT_EQ(pdf.Quality, 80);
  EXPECT_FALSE(pdf.UseEncryption);
  EXPECT_FALSE(pdf.AsImage);
  s->SetAuthor(QStringLiteral("Ada"));
  s->SetQuality(55);
  s->SetAsImage(true);
  // The setters change just the settings object. New documents read the user's store, so they see
  // the values after this call.
  s->SaveToUser();
  TQuarloSynPDFDocument stored;
  stored.AssignUserPDFSettings();
  EXPECT_EQ(stored.Author, QStringLiteral("Ada"));
  EXPECT_EQ(stored.Quality, 55);
  EXPECT_TRUE(stored.AsImage);
  // A damaged value leaves the defaults.
  RegWriteString(QString(), QString::fromLatin1(PDFSettingsSection), QString::fromLatin1(PDFSettingsValue),
                 QStringLiteral("<QuarloClass><PDF_Settings"));
  // The cut-off text has replaced the stored values, so neither the 55 nor the author may survive;
  // the quality falls back to 80.
  TQuarloSynPDFDocument damaged;
  damaged.AssignUserPDFSettings();
  EXPECT_EQ(damaged.Quality, 80);
  EXPECT_TRUE(damaged.Author.isEmpty());
}

TEST_F(GraphicOutputTest, PagePictureAndPdfPage) {
  auto* r = Add<TGClass_OutputProbe>(200, 300, 1200, 800);
  (void)r;
  qint32 w = 0, h = 0;
  const QImage page = QImage::fromData(graphic->GetPNGStream(1, 1000, QLDT_Printer, w, h), "PNG");
  SaveTestPicture(QStringLiteral("output-page"), page);
  const QString pdfName = Path(QStringLiteral("page.pdf"));
  graphic->WriteToPDF(pdfName);
  const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
  // The skip comes after the page picture is saved and the PDF is written, so that much is
  // exercised on machines without the tool too.
  if (pdftoppm.isEmpty()) GTEST_SKIP() << "pdftoppm not installed";
  QProcess p;
  // At 86 dots per inch the 297 mm of the page give about 1006 pixels, close to the 1000 of the
  // PNG, so the two saved pictures can be compared by eye. The single-file option keeps a page
  // number out of the output name.
  p.start(pdftoppm, {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("86"), QStringLiteral("-singlefile"),
                     pdfName, Path(QStringLiteral("ppm"))});
  ASSERT_TRUE(p.waitForFinished(60000));
  const QImage raster(Path(QStringLiteral("ppm.png")));
  ASSERT_FALSE(raster.isNull());
  SaveTestPicture(QStringLiteral("output-pdf-page1"), raster);
  // The rectangle lies at the same place in both (within a pixel or two).
  const QPoint inside(qRound(700 * raster.width() / 2100.0), qRound(550 * raster.height() / 2970.0));
  // The sample point 700, 550 lies well inside the rectangle, which spans 200 to 1400 across and
  // 300 to 1100 down. Green is low in the red fill and high on the white paper.
  EXPECT_EQ(raster.pixelColor(inside).red(), 255);
  EXPECT_LT(raster.pixelColor(inside).green(), 30);
  EXPECT_GT(raster.pixelColor(5, 5).green(), 240);
}

}  // namespace
}  // namespace doctest

namespace doctest {
namespace {

// The page of a document of one page drawn by OutputMeta, and its media box.
QByteArray OnePage(qint32 w, qint32 h, bool pictures, bool asImage = false) {
  QPicture meta;
  {
    // The painter lives in its own block because the recording is complete only once the painter
    // has ended.
    QPainter p(&meta);
    p.fillRect(QRect(10, 10, 100, 50), Qt::red);
  }
  // The frame is set to A4 at 96 dots per inch, 794 by 1123, after painting. Otherwise it would
  // cover just the small red rectangle, and that would be stretched over the page.
  meta.setBoundingRect(QRect(0, 0, 794, 1123));
  TQuarloSynPDFDocument pdf;
  pdf.AsImage = asImage;
  // A low resolution keeps the rasterised pages small; the tests ask whether an image exists, not
  // how sharp it is.
  pdf.RasterDPI = 30;
  pdf.SetupPage(w, h);
  pdf.BeginDoc();
  // The flag tells the document that the picture contains bitmaps, though this one holds just a
  // filled rectangle. That way the raster rule can be tested without a real bitmap.
  pdf.OutputMeta(QPoint(w, h), meta, pictures);
  pdf.EndDoc();
  return pdf.ExportPDFBytes();
}

TEST(PDFDocument, RasterPagesCarryOnePageImageAndVectorPagesNone) {
  EXPECT_FALSE(OnePage(210, 297, true).contains("/Subtype /Image"));
  EXPECT_TRUE(OnePage(211, 297, true).contains("/Subtype /Image"));
  EXPECT_TRUE(OnePage(420, 297, false).contains("/Subtype /Image"));
  EXPECT_FALSE(OnePage(297, 210, true).contains("/Subtype /Image"));
  EXPECT_TRUE(OnePage(210, 297, false, true).contains("/Subtype /Image"));
  const QByteArray landscape = OnePage(297, 210, false);
  // 297 x 210 mm in points.
  EXPECT_TRUE(landscape.contains("/MediaBox [0 0 841.8") || landscape.contains("/MediaBox [0 0 842"))
      << landscape.left(2000).toStdString();
  // The creator in the document information, as UTF-16 text.
  static const char creator[] = "/Creator (\xFE\xFF\0Q\0u\0a\0r\0l\0o)";
  // The text contains zero bytes, so its length comes from the array size. One is subtracted for
  // the closing zero of the literal.
  EXPECT_TRUE(landscape.contains(QByteArray(creator, sizeof(creator) - 1)));
}

}  // namespace
}  // namespace doctest

namespace doctest {
namespace {

TEST_F(GraphicOutputTest, ClipboardCopyCarriesTheElementsAndAPicture) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  ASSERT_TRUE(clipboard);
  auto* e = Add<TGClass_DrawRectangle>(100, 100, 400, 300, QLOT_DrawRectangle);
  e->GetBasic()->SetSelected(true);
  graphic->IntCopyToClipboard(true, true, true);
  const QMimeData* data = clipboard->mimeData();
  ASSERT_TRUE(data);
  EXPECT_TRUE(data->hasFormat(ClipboardFormatMimeType(QuarloClipboardFormat)));
  EXPECT_FALSE(data->data(ClipboardFormatMimeType(QuarloClipboardFormat)).isEmpty());
  ASSERT_TRUE(data->hasImage());
  // The extent of the selected rectangle is 400 by 300 units, and the picture has the same number
  // of pixels.
  EXPECT_EQ(qvariant_cast<QImage>(data->imageData()).size(), QSize(400, 300));  // the extent, one pixel a unit
  // Nothing selected and not all: no picture, and nothing raised.
  e->GetBasic()->SetSelected(false);
  // The clipboard still holds the first copy's picture, so finding no image afterwards proves that
  // this call replaced the old content. The data is fetched again because the earlier pointer
  // belongs to the replaced content.
  graphic->IntCopyToClipboard(false, true, false);
  EXPECT_FALSE(clipboard->mimeData()->hasImage());
}

}  // namespace
}  // namespace doctest

namespace doctest {
namespace {

// The standard output of a poppler tool; a null text when it is not installed.
QString Poppler(const QString& tool, const QStringList& args) {
  const QString exe = QStandardPaths::findExecutable(tool);
  if (exe.isEmpty()) return QString();
  QProcess p;
  p.start(exe, args);
  // A tool that hangs gives a text that none of the expected entries match, so the caller's checks
  // fail and show the reason.
  if (!p.waitForFinished(60000)) return QStringLiteral("timeout");
  // Error output is appended so that a tool's complaint shows up in the message of the failing
  // check.
  return QString::fromUtf8(p.readAllStandardOutput()) + QString::fromUtf8(p.readAllStandardError());
}

TEST(PDFDocument, IndependentReaderSeesSizeCreatorAuthorEncryptionAndImages) {
  if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty()) GTEST_SKIP() << "poppler-utils not installed";
  QTemporaryDir dir;
  QPicture meta;
  {
    QPainter p(&meta);
    p.fillRect(QRect(10, 10, 100, 50), Qt::red);
  }
  meta.setBoundingRect(QRect(0, 0, 794, 1123));
  // Writes one page through the full order of calls and returns its path. The password is set in
  // both cases, and the check for "Encrypted: no" shows that it has no effect while encryption is
  // off.
  const auto write = [&](const QString& name, qint32 w, qint32 h, bool encrypt) {
    TQuarloSynPDFDocument pdf;
    pdf.Author = QStringLiteral("Ada Lovelace");
    pdf.UseEncryption = encrypt;
    pdf.UserPassword = QStringLiteral("geheim");
    pdf.RasterDPI = 30;
    pdf.SetupPage(w, h);
    pdf.BeginDoc();
    pdf.OutputMeta(QPoint(w, h), meta, true);
    pdf.EndDoc();
    pdf.ExportPDF(dir.filePath(name));
    return dir.filePath(name);
  };
  const QString vector = write(QStringLiteral("v.pdf"), 297, 210, false);
  const QString info = Poppler(QStringLiteral("pdfinfo"), {vector});
  EXPECT_TRUE(info.contains(QStringLiteral("Creator:         Quarlo"))) << info.toStdString();
  EXPECT_TRUE(info.contains(QStringLiteral("Author:          Ada Lovelace"))) << info.toStdString();
  // 297 x 210 mm is 841.89 x 595.28 points, which pdfinfo shows rounded.
  EXPECT_TRUE(info.contains(QStringLiteral("Page size:       842 x 595 pts"))) << info.toStdString();
  EXPECT_TRUE(info.contains(QStringLiteral("Encrypted:       no"))) << info.toStdString();
  const QString secret = write(QStringLiteral("s.pdf"), 210, 297, true);
  // The user password is passed along because the tool cannot read the author of an encrypted file
  // without it.
  const QString secretInfo = Poppler(QStringLiteral("pdfinfo"), {QStringLiteral("-upw"), QStringLiteral("geheim"), secret});
  EXPECT_TRUE(secretInfo.contains(QStringLiteral("algorithm:AES-256"))) << secretInfo.toStdString();
  EXPECT_TRUE(secretInfo.contains(QStringLiteral("Author:          Ada Lovelace"))) << secretInfo.toStdString();
  // A page-sized image on the raster page only.
  const QString raster = write(QStringLiteral("r.pdf"), 420, 297, false);
  const QStringList rasterImages =
      Poppler(QStringLiteral("pdfimages"), {QStringLiteral("-list"), raster}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  const QStringList vectorImages =
      Poppler(QStringLiteral("pdfimages"), {QStringLiteral("-list"), vector}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  EXPECT_EQ(vectorImages.size(), 2) << vectorImages.join(QLatin1Char('\n')).toStdString();  // the header only
  // Two header lines plus one line for the single page image. The test must stop on any other
  // count because the third line is read next; its width is 420 / 25.4 * 30 = 496 pixels.
  ASSERT_EQ(rasterImages.size(), 3) << rasterImages.join(QLatin1Char('\n')).toStdString();
  // 420 mm at 30 pixels per inch.
  EXPECT_TRUE(rasterImages[2].contains(QStringLiteral(" 496 "))) << rasterImages[2].toStdString();
}

}  // namespace
}  // namespace doctest
