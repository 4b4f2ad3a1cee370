// Pictures in RTF: PNG and JPEG pictures (\pict with \pngblip or \jpegblip) read as picture
// runs, shown in the text document and written back; other kinds, damaged and oversized
// pictures are skipped and named.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextImageFormat>

#include "graphics/primitives/QuarloRtf.h"

namespace {
// QImage::save encodes straight into the byte array, because the buffer is opened on it. The 6 by
// 4 size is fixed here and repeated as \picw6\pich4 in Pict and in the size checks below, so all
// of them must change together.
QByteArray Encoded(const char* Format, QColor Color) {
  QImage image(6, 4, QImage::Format_RGB32);
  image.fill(Color);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, Format);
  return bytes;
}

// Kind comes without its backslash. The goal size is in twips: at 96 dots per inch a pixel is 1440
// / 96 = 15 twips, so 6 by 4 pixels give 90 by 60. The line break before the data is needed:
// without it the first hex digits would be read as part of the number in \pichgoal60.
QByteArray Pict(const QByteArray& Kind, const QByteArray& Bytes, const QByteArray& Extra = {}) {
  return "{\\pict\\" + Kind + "\\picw6\\pich4\\picwgoal90\\pichgoal60" + Extra + "\n" + Bytes.toHex() + "}";
}

// The pictures of a text document, in order.
QList<QImage> Images(QTextDocument& Doc) {
  // A picture in a text document is a fragment with an image format whose name is the key of its
  // resource. A name without a resource still adds a null image, so the size of this list counts
  // the fragments, and only the size of an image tells that its data was there.
  QList<QImage> images;
  for (QTextBlock b = Doc.begin(); b.isValid(); b = b.next())
    for (auto it = b.begin(); !it.atEnd(); ++it)
      if (it.fragment().charFormat().isImageFormat())
        images.append(Doc.resource(QTextDocument::ImageResource,
                                   QUrl(it.fragment().charFormat().toImageFormat().name()))
                          .value<QImage>());
  return images;
}
}  // namespace

TEST(RtfPictures, PngAndJpegPicturesAreReadShownAndWrittenBack) {
  const QByteArray png = Encoded("PNG", Qt::red);
  const QByteArray jpeg = Encoded("JPEG", Qt::blue);
  // The \blipuid group sits inside the first picture and has hex digits of its own. The comparison
  // of the bytes below would fail if 0123 were taken into the picture.
  const TRtfDocument d = ReadRtf("{\\rtf1 before " + Pict("pngblip", png, "{\\*\\blipuid 0123}") + " between " +
                                 Pict("jpegblip", jpeg) + " after\\par}");
  ASSERT_EQ(d.Paragraphs.size(), 1);
  const QList<TRtfRun>& runs = d.Paragraphs[0].Runs;
  // Text and pictures alternate, so the pictures are runs 1 and 3. The assertion stops the test
  // before the fixed indices below could reach past the end.
  ASSERT_EQ(runs.size(), 5);
  EXPECT_EQ(runs[0].Text, QStringLiteral("before "));
  EXPECT_EQ(runs[1].Picture, png);
  EXPECT_EQ(runs[1].PictureWidthTwips, 90);
  EXPECT_EQ(runs[1].PictureHeightTwips, 60);
  EXPECT_EQ(runs[3].Picture, jpeg);
  EXPECT_EQ(runs[4].Text, QStringLiteral(" after"));
  EXPECT_TRUE(d.Skipped.isEmpty()) << d.Skipped.join(u' ').toStdString();

  QTextDocument doc;
  RtfDocumentToTextDocument(d, &doc);
  const QList<QImage> images = Images(doc);
  ASSERT_EQ(images.size(), 2);
  EXPECT_EQ(images[0].size(), QSize(6, 4));
  // PNG is lossless, so its colour can be compared exactly. JPEG may change colours slightly,
  // which is why only the size of the second picture is checked.
  EXPECT_EQ(QColor(images[0].pixel(2, 2)), QColor(Qt::red));
  EXPECT_EQ(images[1].size(), QSize(6, 4));

  // Written from the document and read again: two pictures in their places.
  const TRtfDocument back = ReadRtf(WriteRtfFrom(&doc));
  ASSERT_EQ(back.Paragraphs.size(), 1);
  QStringList kinds;
  for (const TRtfRun& r : back.Paragraphs[0].Runs)
    kinds << (r.Picture.isEmpty() ? r.Text : QStringLiteral("<picture>"));
  EXPECT_EQ(kinds, (QStringList{QStringLiteral("before "), QStringLiteral("<picture>"), QStringLiteral(" between "),
                                QStringLiteral("<picture>"), QStringLiteral(" after")}));
  // The decoded pixel is compared and not the bytes, so the writer is free to encode the picture
  // anew.
  EXPECT_EQ(QImage::fromData(back.Paragraphs[0].Runs[1].Picture).pixel(1, 1), QColor(Qt::red).rgb());
  EXPECT_EQ(back.Paragraphs[0].Runs[1].PictureWidthTwips, 90);
}

TEST(RtfPictures, OfficePicturesAreReadOnceFromTheirShapeCopy) {
  const QByteArray png = Encoded("PNG", Qt::green);
  // Both groups describe the same picture, first as PNG and then as a metafile. Exactly one run
  // with the PNG bytes shows that the second copy adds neither a picture nor text.
  const TRtfDocument d = ReadRtf("{\\rtf1 {\\*\\shppict" + Pict("pngblip", png) + "}{\\nonshppict" +
                                 Pict("wmetafile8", "0100090000") + "}\\par}");
  ASSERT_EQ(d.Paragraphs.size(), 1);
  ASSERT_EQ(d.Paragraphs[0].Runs.size(), 1);
  EXPECT_EQ(d.Paragraphs[0].Runs[0].Picture, png);
}

TEST(RtfPictures, OtherDamagedAndOversizedPicturesAreSkipped) {
  const QByteArray png = Encoded("PNG", Qt::green);
  struct TCase {
    const char* Name;
    QByteArray Rtf;
  };
  // Each case breaks one condition. The size case starts with the eight signature bytes and adds
  // two digits for each allowed byte, so it is eight bytes over the limit and is not refused for
  // its signature.
  const QList<TCase> cases{
      {"metafile", Pict("wmetafile8", "0100090000")},
      {"png without its signature", Pict("pngblip", "not a png")},
      {"jpeg that is png", Pict("jpegblip", png)},
      {"odd number of digits", "{\\pict\\pngblip " + png.toHex() + "a}"},
      {"no kind", "{\\pict " + png.toHex() + "}"},
      {"past the size", "{\\pict\\pngblip 89504e470d0a1a0a" + QByteArray(RtfMaxPictureBytes * 2, '0') + "}"},
  };
  for (const TCase& c : cases) {
    const TRtfDocument d = ReadRtf("{\\rtf1 a" + c.Rtf + "b\\par}");
    ASSERT_EQ(d.Paragraphs.size(), 1) << c.Name;
    // The letters stand directly before and after the picture group, so "ab" shows that no hex
    // digit leaks into the text and that reading goes on behind the closing brace.
    EXPECT_EQ(d.Paragraphs[0].PlainText(), QStringLiteral("ab")) << c.Name;
    for (const TRtfRun& r : d.Paragraphs[0].Runs) EXPECT_TRUE(r.Picture.isEmpty()) << c.Name;
    EXPECT_TRUE(d.Skipped.contains(QStringLiteral("pict"))) << c.Name;
  }
  // A picture that stops at the end of the input: the text before it stays.
  const TRtfDocument cut = ReadRtf("{\\rtf1 a{\\pict\\pngblip 89504e47");
  // Neither the picture group nor the outer group is closed here, and the input ends after four
  // bytes of picture data.
  EXPECT_TRUE(cut.Truncated);
  EXPECT_EQ(cut.PlainText(), QStringLiteral("a"));
}
