// Pictures inside graphic documents: a layout with a PNG picture, a bar code, a variable text
// "Page $%PRNBLATT@3$" and an ellipse written through the document's own PNG and PDF and read
// back by independent tools (ImageMagick finds the picture's colour in its rectangle,
// zbarimg reads the bar code, pdftotext finds "Page 3"); a graphic document file loaded into
// a picture; and graphics nested in pictures stop at the nesting cap. The picture is kept
// under build/test/pictures/ (and written to QUARLO_SHEET_PICTURES_PICTURE when that is set:
// scripts/pictures makes docs/sheet-pictures.png so).
#include <QBuffer>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>

#include "graphics/columns/pictures/TG_DrawEllipse.h"
#include "graphics/columns/pictures/TG_DrawPicture.h"
#include "graphics/columns/pictures/TG_DrawVarText.h"
#include "graphics/documents/DocumentTestSupport.h"
#include "support/TestPictureFolder.h"

namespace doctest {
namespace {

constexpr QRgb kPictureColour = 0xFF2060D0;  // RGB 32, 96, 208
constexpr quint32 kPictureColourRef = 0xD06020;  // the same as a Windows colour value

QByteArray PngBytes(int W, int H, QRgb Colour) {
  QImage image(W, H, QImage::Format_RGB32);
  image.fill(Colour);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

QString ZbarText(const QString& png) {
  const QString exe = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
  if (exe.isEmpty()) return QString();
  QProcess p;
  p.start(exe, {QStringLiteral("--raw"), QStringLiteral("-q"), png});
  if (!p.waitForFinished(60000)) return QString();
  return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

class PictureSheet : public DocumentTest {};

TEST_F(PictureSheet, PictureBarCodePageTextAndEllipseReachThePNGAndThePDF) {
  auto* picture = Add<TGClass_DrawPicture>(200, 200, 600, 400);
  picture->Source()->SetPictureBytes(PngBytes(60, 40, kPictureColour));
  picture->Source()->SetPictureType(gpt_mcm);
  picture->Source()->SetPictureSubType(gifmt_png);
  auto* code = Add<TGClass_DrawVarPicture>(1000, 200, 800, 400);
  code->Source()->SetVarPictureSource(gvps_BarCode);
  code->Source()->SetPictureSourceMacro(QStringLiteral("QUARLO-142"));
  code->Picture()->PictureBarCodeOptions()->SetBarCodeSymbology(Code128);
  auto* text = Add<TGClass_DrawVarText>(200, 1000, 1200, 120);
  text->SetTemplate(QStringLiteral("Page $%PRNBLATT@3$"));
  text->Font()->SetFontSize(14);
  auto* ellipse = Add<TGClass_DrawEllipse>(0, 0, 10, 10);
  ellipse->GetBasic()->SetXPos(1000);
  ellipse->GetBasic()->SetYPos(2000);
  ellipse->GetBasic()->SetXWide(800);
  ellipse->GetBasic()->SetYWide(400);
  ellipse->SetExtention();
  for (TGClass_GraphicElementar* e : std::initializer_list<TGClass_GraphicElementar*>{picture, code, text, ellipse}) {
    e->CreateElementPictures();
    e->CalcDraw(nullptr);
  }
  EXPECT_EQ(text->OutPutText, QStringLiteral("Page 3"));

  const QString png = Path(QStringLiteral("sheet-pictures.png"));
  const QString pdf = Path(QStringLiteral("sheet-pictures.pdf"));
  graphic->WriteToPNG(png);
  graphic->WriteToPDF(pdf);
  const QImage image(png);
  ASSERT_FALSE(image.isNull());
  KeepPicture(png, QStringLiteral("sheet-pictures.png"), "QUARLO_SHEET_PICTURES_PICTURE", TestPictureFolder());
  EXPECT_TRUE(picture->LastDrawOK);
  EXPECT_TRUE(code->LastDrawOK);

  const double px = double(image.width()) / graphic->GetGraphicPage()->GetPageParams()->GetPageSizeX();
  const bool magick = !QStandardPaths::findExecutable(QStringLiteral("convert")).isEmpty();
  if (magick) {
    // The picture keeps its aspect (3:2) in the 600 x 400 rectangle: it fills it.
    const QRect inside(int(std::lround(240 * px)), int(std::lround(240 * px)), int(std::lround(520 * px)),
                       int(std::lround(320 * px)));
    const QList<std::array<int, 3>> colours = MagickColoursIn(png, inside);
    ASSERT_FALSE(colours.isEmpty()) << "ImageMagick did not answer";
    ASSERT_EQ(colours.size(), 1);
    EXPECT_TRUE(NearColour(colours[0], kPictureColourRef));
    // Left of the picture the page stays white.
    const QList<std::array<int, 3>> outside = MagickColoursIn(png, QRect(int(80 * px), int(240 * px), int(60 * px),
                                                                         int(200 * px)));
    ASSERT_FALSE(outside.isEmpty());
    EXPECT_FALSE(NearColour(outside[0], kPictureColourRef));
  }
  const QString barcode = ZbarText(png);
  if (!QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty()) {
    EXPECT_EQ(barcode, QStringLiteral("QUARLO-142"));
  }
  const QString pdfText = PdfTextWithoutSpaces(pdf);
  if (pdfText.isNull()) GTEST_SKIP() << "pdftotext is not installed";
  EXPECT_TRUE(pdfText.contains(QStringLiteral("Page3"))) << pdfText.toStdString();
  if (!magick) GTEST_SKIP() << "ImageMagick is not installed";
}

TEST_F(PictureSheet, AGraphicDocumentFileLoadsAsANestedGraphic) {
  Add<TGClass_DrawEllipse>(100, 100, 200, 200);
  const QString file = Path(QStringLiteral("inner.QgF"));
  graphic->SaveQuarloClassToFile(file);
  TQuarloPtr<TGClass_PictureDataSource> s = TGClass_PictureDataSource::CreateRoot();
  s->NewPictureFromFile(file);
  EXPECT_EQ(s->PictureType(), gpt_quarlo);
  s->PreparePictureClass();
  EXPECT_TRUE(s->IsQuarloGraphic());
  qint32 w = 1, h = 1;
  EXPECT_FALSE(s->GetImageSize(w, h));
  EXPECT_EQ(w, 0);
}

TEST_F(PictureSheet, GraphicsNestedInPicturesStopAtTheCap) {
  // Twelve graphics, each holding the one before in a picture.
  QByteArray bytes;
  for (int level = 0; level < 12; ++level) {
    TQuarloPtr<TGClass_Graphic> g = TGClass_Graphic::CreateRoot();
    auto* p = AddItemOf<TGClass_DrawPicture>(g->GetGraphicObjects());
    p->SetElementPosition(100, 100, 1000, 1000);
    if (!bytes.isEmpty()) {
      p->Source()->SetPictureBytes(bytes);
      p->Source()->SetPictureType(gpt_quarlo);
    }
    TQuarloStream s;
    g->SaveQuarloClassToStream(s);
    bytes = s.Bytes();
  }
  TQuarloPtr<TGClass_Picture> top = TGClass_Picture::CreateRoot();
  top->PictureDataSource()->SetPictureBytes(bytes);
  top->PictureDataSource()->SetPictureType(gpt_quarlo);
  top->PreparePicture();
  QImage target(400, 400, QImage::Format_RGB32);
  {
    TPainterDC dc(target);
    EXPECT_NO_THROW(top->WorldDrawDC(TWO_System::CreatePage(2100, 2970), &dc, TQL_DrawOptions(),
                                     TIntRect{0, 0, 1000, 1000}));
  }
  // Walk down: the graphics stop at the cap, where the picture reports the refusal.
  int depth = 0;
  TGClass_PictureDataSource* source = top->PictureDataSource();
  while (source && source->IsQuarloGraphic()) {
    ++depth;
    auto* g = QuarloDynCast<TGClass_Graphic>(source->Graphic());
    auto* inner = g ? QuarloDynCast<TGClass_DrawPicture>(g->GetGraphicObjects()->At(0)) : nullptr;
    source = inner ? inner->Source() : nullptr;
    if (inner && !inner->Source()->IsQuarloGraphic()) {
      EXPECT_FALSE(inner->GraphicADCs->ActProblem.isEmpty()) << depth;
    }
  }
  EXPECT_LE(depth, PictureGraphicMaxNesting);
  EXPECT_GE(depth, 2);
}

}  // namespace
}  // namespace doctest
