// A metafile picture inside a graphic document: an EMF written by the system's own writer (a
// red left half, a blue right half) is played where the picture stands; the page's PNG is read
// back by ImageMagick. Damaged metafile bytes draw the missing-picture mark and nothing of the
// picture, without a crash (the player trusts the framing of the records, the header's size of
// the file and its description, which are checked before it runs: a file that claims more
// bytes than it has, or a record of a size that is no multiple of four inside a chain that
// still reaches the end record, is refused as well). The picture is kept under build/test/pictures/.
#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QStandardPaths>
#include <QtEndian>

#include "graphics/columns/pictures/TG_DrawPicture.h"
#include "graphics/documents/DocumentTestSupport.h"
#include "graphics/documents/TG_EMFWriter.h"
#include "project/TG_Database.h"
#include "support/TestPictureFolder.h"

namespace doctest {
namespace {

constexpr quint32 kRedRef = 0x0000FF;
constexpr quint32 kBlueRef = 0xFF0000;

// Red on the left half, blue on the right half of a 200 x 100 picture.
QByteArray TwoColourEmf() {
  QPicture picture;
  {
    QPainter p(&picture);
    p.fillRect(QRect(0, 0, 100, 100), QColor(255, 0, 0));
    p.fillRect(QRect(100, 0, 100, 100), QColor(0, 0, 255));
  }
  return PictureToEMF(picture, QSize(4000, 2000));
}

quint32 ReadU32(const QByteArray& B, qsizetype Offset) {
  return qFromLittleEndian<quint32>(reinterpret_cast<const uchar*>(B.constData()) + Offset);
}

// The offset of the first record after the header.
qsizetype SecondRecord(const QByteArray& B) { return qsizetype(ReadU32(B, 4)); }

class MetafilePicture : public DocumentTest {
 protected:
  // The page's PNG with a metafile picture of Bytes at 200, 200 (1000 x 500, 0.1 mm); the
  // scale of the PNG in pixels per 0.1 mm.
  QString Draw(const QByteArray& Bytes, const QString& Name, double& Px) {
    auto* picture = Add<TGClass_DrawPicture>(200, 200, 1000, 500);
    picture->Source()->SetPictureBytes(Bytes);
    picture->Source()->SetPictureType(gpt_metafile);
    picture->CreateElementPictures();
    picture->CalcDraw(nullptr);
    const QString png = Path(Name);
    graphic->WriteToPNG(png);
    Px = double(QImage(png).width()) / graphic->GetGraphicPage()->GetPageParams()->GetPageSizeX();
    return png;
  }
  static QRect Inside(double Px, int X, int Y, int W, int H) {
    return QRect(int(std::lround(X * Px)), int(std::lround(Y * Px)), int(std::lround(W * Px)),
                 int(std::lround(H * Px)));
  }
};

TEST_F(MetafilePicture, TheWrittenMetafileIsPlayedIntoThePicture) {
  if (QStandardPaths::findExecutable(QStringLiteral("convert")).isEmpty()) GTEST_SKIP() << "ImageMagick is not installed";
  double px = 0;
  const QString png = Draw(TwoColourEmf(), QStringLiteral("metafile-picture.png"), px);
  KeepPicture(png, QStringLiteral("metafile-picture.png"), "QUARLO_METAFILE_PICTURE", TestPictureFolder());
  // The picture (2:1) fills its rectangle: red on the left half, blue on the right half.
  const QList<std::array<int, 3>> left = MagickColoursIn(png, Inside(px, 260, 260, 380, 380));
  ASSERT_EQ(left.size(), 1);
  EXPECT_TRUE(NearColour(left[0], kRedRef)) << left[0][0] << ' ' << left[0][1] << ' ' << left[0][2];
  const QList<std::array<int, 3>> right = MagickColoursIn(png, Inside(px, 760, 260, 380, 380));
  ASSERT_EQ(right.size(), 1);
  EXPECT_TRUE(NearColour(right[0], kBlueRef)) << right[0][0] << ' ' << right[0][1] << ' ' << right[0][2];
  // Outside the picture the page stays white.
  const QList<std::array<int, 3>> outside = MagickColoursIn(png, Inside(px, 1300, 260, 200, 380));
  ASSERT_EQ(outside.size(), 1);
  EXPECT_TRUE(NearColour(outside[0], 0xFFFFFF));
}

// A metafile document of the database is prepared as a drawing and a document picture plays
// it where the picture stands, as it does an embedded metafile.
TEST_F(MetafilePicture, AMetafileDocumentIsShownAsADrawing) {
  if (QStandardPaths::findExecutable(QStringLiteral("convert")).isEmpty()) GTEST_SKIP() << "ImageMagick is not installed";
  TQuarloPtr<TGClass_Database> database = TGClass_Database::CreateRoot();
  TQuarloPtr<TGClass_DocumentItem> doc = TGClass_DocumentItem::CreateRoot();
  doc->SetADC_TYPE(QStringLiteral("emf"));
  doc->SetADC_NAME(QStringLiteral("plan.emf"));
  doc->ADC_DATA = std::make_unique<TQuarloStream>(TwoColourEmf());
  database->DOCUMENTS_ADCPrepare(*doc, TADC_PrepareOptions(AdcPo_GraphicDisplay | AdcPo_WithoutUnLoad));
  ASSERT_EQ(doc->PreparedInfo(), nullptr) << doc->PreparedInfo()->ADC_Info.toStdString();
  ASSERT_NE(doc->PreparedMetafile(), nullptr);
  auto* picture = Add<TGClass_DrawPicture>(200, 200, 1000, 500);
  picture->Source()->SetPictureType(gpt_adc);
  picture->Source()->CurrentADCObject = doc.get();
  picture->CreateElementPictures();
  picture->CalcDraw(nullptr);
  const QString png = Path(QStringLiteral("metafile-document.png"));
  graphic->WriteToPNG(png);
  picture->Source()->CurrentADCObject = nullptr;
  const double px = double(QImage(png).width()) / graphic->GetGraphicPage()->GetPageParams()->GetPageSizeX();
  KeepPicture(png, QStringLiteral("metafile-document.png"), "QUARLO_METAFILE_DOCUMENT", TestPictureFolder());
  const QList<std::array<int, 3>> left = MagickColoursIn(png, Inside(px, 260, 260, 380, 380));
  ASSERT_EQ(left.size(), 1);
  EXPECT_TRUE(NearColour(left[0], kRedRef)) << left[0][0] << ' ' << left[0][1] << ' ' << left[0][2];
  const QList<std::array<int, 3>> right = MagickColoursIn(png, Inside(px, 760, 260, 380, 380));
  ASSERT_EQ(right.size(), 1);
  EXPECT_TRUE(NearColour(right[0], kBlueRef)) << right[0][0] << ' ' << right[0][1] << ' ' << right[0][2];
  // Bytes that are no metafile give the preparation error as the document's information.
  TQuarloPtr<TGClass_DocumentItem> broken = TGClass_DocumentItem::CreateRoot();
  broken->SetADC_TYPE(QStringLiteral("EMF"));
  broken->SetADC_NAME(QStringLiteral("broken.emf"));
  broken->ADC_DATA = std::make_unique<TQuarloStream>(QByteArray("no metafile"));
  database->DOCUMENTS_ADCPrepare(*broken, TADC_PrepareOptions(AdcPo_WithoutUnLoad));
  ASSERT_NE(broken->PreparedInfo(), nullptr);
  EXPECT_EQ(broken->PreparedInfo()->ADC_MsgID, 2859);
}

TEST_F(MetafilePicture, DamagedRecordsDrawTheMissingPictureMark) {
  if (QStandardPaths::findExecutable(QStringLiteral("convert")).isEmpty()) GTEST_SKIP() << "ImageMagick is not installed";
  const QByteArray good = TwoColourEmf();
  const qsizetype second = SecondRecord(good);
  ASSERT_LT(second + 8, good.size());
  struct TCase {
    const char* Name;
    QByteArray Bytes;
  };
  QByteArray zeroSize = good;
  qToLittleEndian<quint32>(0, reinterpret_cast<uchar*>(zeroSize.data()) + second + 4);
  QByteArray pastEnd = good;
  qToLittleEndian<quint32>(0x7FFFFFF0, reinterpret_cast<uchar*>(pastEnd.data()) + second + 4);
  QByteArray oddSize = good;
  qToLittleEndian<quint32>(ReadU32(good, second + 4) + 2, reinterpret_cast<uchar*>(oddSize.data()) + second + 4);
  QByteArray longDescription = good;  // a description running past the header record
  qToLittleEndian<quint32>(4000, reinterpret_cast<uchar*>(longDescription.data()) + 60);
  qToLittleEndian<quint32>(100, reinterpret_cast<uchar*>(longDescription.data()) + 64);
  // An empty description placed behind the bytes, the file claiming more bytes than it has.
  QByteArray descriptionBehind = good.left(second) + good.right(20);
  qToLittleEndian<quint32>(0, reinterpret_cast<uchar*>(descriptionBehind.data()) + 60);
  qToLittleEndian<quint32>(quint32(descriptionBehind.size()), reinterpret_cast<uchar*>(descriptionBehind.data()) + 64);
  qToLittleEndian<quint32>(quint32(good.size()), reinterpret_cast<uchar*>(descriptionBehind.data()) + 48);
  // The header's size of the file four bytes more than there are, all else sound.
  QByteArray sizePastTheBytes = good;
  qToLittleEndian<quint32>(quint32(good.size() + 4), reinterpret_cast<uchar*>(sizePastTheBytes.data()) + 48);
  // The second record two bytes longer (two bytes put in after it), so that the chain of
  // records still reaches the end record, but of a size that is no multiple of four.
  const quint32 secondSize = ReadU32(good, second + 4);
  QByteArray oddSizeInChain = good.left(second + secondSize) + QByteArray(2, '\0') + good.mid(second + secondSize);
  qToLittleEndian<quint32>(secondSize + 2, reinterpret_cast<uchar*>(oddSizeInChain.data()) + second + 4);
  qToLittleEndian<quint32>(quint32(oddSizeInChain.size()), reinterpret_cast<uchar*>(oddSizeInChain.data()) + 48);
  const TCase cases[] = {
      {"file-size-past-the-bytes", sizePastTheBytes},
      {"record-of-odd-size-in-a-whole-chain", oddSizeInChain},
      {"description-past-the-header", longDescription},
      {"description-behind-the-bytes", descriptionBehind},
      {"cut-in-the-middle", good.left(second + (good.size() - second) / 2)},
      {"without-end-record", good.left(good.size() - 20)},
      {"record-of-size-0", zeroSize},
      {"record-past-the-end", pastEnd},
      {"record-of-odd-size", oddSize},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    graphic = TGClass_Graphic::CreateRoot();  // each case on a page of its own
    double px = 0;
    const QString png = Draw(c.Bytes, QStringLiteral("damaged-%1.png").arg(QLatin1String(c.Name)), px);
    // Nothing of the picture: the rectangle is white with the grey frame and diagonals.
    for (const QRect& r : {Inside(px, 260, 300, 300, 50), Inside(px, 760, 300, 300, 50)}) {
      const QList<std::array<int, 3>> colours = MagickColoursIn(png, r);
      ASSERT_FALSE(colours.isEmpty());
      for (const std::array<int, 3>& colour : colours) {
        EXPECT_FALSE(NearColour(colour, kRedRef));
        EXPECT_FALSE(NearColour(colour, kBlueRef));
      }
    }
    // The mark's diagonals cross in the middle of the rectangle.
    const QList<std::array<int, 3>> middle = MagickColours(png, int(std::lround(700 * px)), int(std::lround(450 * px)), 2);
    bool grey = false;
    for (const std::array<int, 3>& colour : middle) grey = grey || NearColour(colour, 0x808080);
    EXPECT_TRUE(grey);
  }
}

}  // namespace
}  // namespace doctest
