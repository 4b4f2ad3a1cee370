#pragma once
// The check of a drawing benchmark: the picture its timed pass drew against its peer's, pixel
// by pixel as ImageMagick reads them (the reader the tests of drawing code use). Both are
// written to PNG files; ImageMagick counts the pixels of each picture that have no pixel of
// like colour (each channel within a quarter of its range) at the same place or one pixel
// beside it in the other picture (where the two place an edge or a glyph a pixel apart, or
// smooth a glyph otherwise), and the peer's inked (not white) pixels.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <string>

#include "bench/PairedRounds.h"

// The count ImageMagick's compare gives for two PNG files (AE: pixels differing beyond
// AFuzzPercent of the colour range); -1 when it did not run or answered no count.
inline qint64 MagickDifferingPixels(const QString& A, const QString& B, int AFuzzPercent) {
  QProcess p;
  p.start(QStringLiteral("compare"), {QStringLiteral("-metric"), QStringLiteral("AE"), QStringLiteral("-fuzz"),
                                      QStringLiteral("%1%").arg(AFuzzPercent), A, B, QStringLiteral("null:")});
  if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() > 1) return -1;
  // The count on the error output, in a plain or a floating form ("1234", "1.234e+06").
  const QByteArray out = p.readAllStandardError().trimmed().split(' ').value(0);
  bool ok = false;
  const double n = out.toDouble(&ok);
  return ok ? qint64(n + 0.5) : -1;
}

// ImageMagick's arguments that leave the nine differences of the PNG file A and the PNG file B
// shifted by a pixel each way (each the largest of its channels) as a sequence of pictures.
inline QStringList MagickShiftedDifferences(const QString& A, const QString& B) {
  QStringList args{A, QStringLiteral("-write"), QStringLiteral("mpr:A"), QStringLiteral("+delete"),
                   B, QStringLiteral("-write"), QStringLiteral("mpr:B"), QStringLiteral("+delete")};
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy)
      args << QStringLiteral("(") << QStringLiteral("mpr:A") << QStringLiteral("(") << QStringLiteral("mpr:B")
           << QStringLiteral("-roll") << QString::asprintf("%+d%+d", dx, dy) << QStringLiteral(")")
           << QStringLiteral("-compose") << QStringLiteral("difference") << QStringLiteral("-composite")
           << QStringLiteral("-separate") << QStringLiteral("-evaluate-sequence") << QStringLiteral("max")
           << QStringLiteral(")");
  return args;
}

// The pixels of the PNG file A that have no pixel of like colour in the PNG file B at the same
// place or one of its eight neighbours (each channel's difference at most AFuzzPercent of its
// range to the nearest of the nine): ImageMagick's difference of A and B shifted each way, its
// largest channel, the least of the nine, counted above the tolerance. -1 when it did not run.
inline qint64 MagickUnmatchedPixels(const QString& A, const QString& B, int AFuzzPercent) {
  QStringList args = MagickShiftedDifferences(A, B);
  args << QStringLiteral("-evaluate-sequence") << QStringLiteral("min") << QStringLiteral("-threshold")
       << QStringLiteral("%1%").arg(AFuzzPercent) << QStringLiteral("-format") << QStringLiteral("%[fx:mean*w*h]")
       << QStringLiteral("info:");
  QProcess p;
  p.start(QStringLiteral("convert"), args);
  if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return -1;
  bool ok = false;
  const double n = p.readAllStandardOutput().trimmed().toDouble(&ok);
  return ok ? qint64(n + 0.5) : -1;
}

// The largest share of pixels of the PNG file A without a like pixel in B (as
// MagickUnmatchedPixels counts them) within one square of ATile x ATile pixels of a grid laid
// over the picture: where differences that are spread thin (edges, glyphs) stay low, a shape
// drawn wrong as a whole fills its squares. -1 when ImageMagick did not run.
inline double MagickDensestUnmatchedTile(const QString& A, const QString& B, int AFuzzPercent, int ATile) {
  const QImage a(A);
  if (a.isNull() || ATile < 1) return -1;
  QStringList args = MagickShiftedDifferences(A, B);
  // The squares: the picture cut to whole squares, each square's mean by the box filter.
  const int w = a.width() / ATile, h = a.height() / ATile;
  args << QStringLiteral("-evaluate-sequence") << QStringLiteral("min") << QStringLiteral("-threshold")
       << QStringLiteral("%1%").arg(AFuzzPercent) << QStringLiteral("-crop")
       << QStringLiteral("%1x%2+0+0").arg(w * ATile).arg(h * ATile) << QStringLiteral("+repage")
       << QStringLiteral("-filter") << QStringLiteral("box") << QStringLiteral("-resize")
       << QStringLiteral("%1x%2!").arg(w).arg(h) << QStringLiteral("-format") << QStringLiteral("%[fx:maxima]")
       << QStringLiteral("info:");
  QProcess p;
  p.start(QStringLiteral("convert"), args);
  if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return -1;
  bool ok = false;
  const double n = p.readAllStandardOutput().trimmed().toDouble(&ok);
  return ok ? n : -1;
}

// The pictures APicture (of the timed pass) and APeer (of its peer) of the same size, compared
// as ImageMagick reads them: a failed check (BenchCheckFailed) when the peer's picture has more
// pixels without a like one in the picture (MagickUnmatchedPixels) than AShare of its inked
// pixels, or the picture more without a like one in the peer's than AExtraShare of them (what
// the system draws beyond the peer, a chart's template; AShare when negative), when the peer
// inked nothing, or when the comparison cannot run. The figures are printed; the PNG files stay in AFolder when it is given (else in a
// temporary folder). With ATileShare of 0 or more, either picture's densest square of
// ATile pixels without like pixels in the other (MagickDensestUnmatchedTile) may hold no more
// than ATileShare of its pixels: a wrong shape of its own fails there, however small its share
// of the whole page.
inline void CheckPictureAgainstPeer(const char* ALabel, const QImage& APicture, const QImage& APeer, double AShare,
                                    const QString& AFolder = QString(), double AExtraShare = -1,
                                    double ATileShare = -1, int ATile = 20) {
  if (AExtraShare < 0) AExtraShare = AShare;
  QTemporaryDir temporary;
  const QString folder = AFolder.isEmpty() ? temporary.path() : AFolder;
  QDir().mkpath(folder);
  QString label = QString::fromUtf8(ALabel);
  for (QChar& c : label)
    if (!c.isLetterOrNumber()) c = QLatin1Char('_');
  const QString picture = folder + QStringLiteral("/%1-bench.png").arg(label),
                peer = folder + QStringLiteral("/%1-peer.png").arg(label),
                blank = folder + QStringLiteral("/%1-white.png").arg(label);
  QImage white(APeer.size(), QImage::Format_RGB32);
  white.fill(Qt::white);
  if (APicture.size() != APeer.size() || !APicture.save(picture) || !APeer.save(peer) || !white.save(blank)) {
    BenchCheckFailed(std::string(ALabel) + ": the pictures differ in size or were not written");
    return;
  }
  const qint64 extra = MagickUnmatchedPixels(picture, peer, 25), missing = MagickUnmatchedPixels(peer, picture, 25);
  const qint64 ink = MagickDifferingPixels(peer, blank, 10);
  std::printf("%s: pixels without a like one within a pixel: %lld of the peer's in the picture (allowed %.1f %% of "
              "the peer's %lld inked ones), %lld of the picture in the peer's (allowed %.1f %%)\n",
              ALabel, (long long)missing, AShare * 100, (long long)ink, (long long)extra, AExtraShare * 100);
  if (missing < 0 || extra < 0 || ink < 0)
    BenchCheckFailed(std::string(ALabel) + ": ImageMagick did not answer");
  else if (ink == 0)
    BenchCheckFailed(std::string(ALabel) + ": the peer's picture is white");
  else if (double(missing) > AShare * double(ink) || double(extra) > AExtraShare * double(ink))
    BenchCheckFailed(std::string(ALabel) + ": the picture differs from the peer's (" + std::to_string(missing) +
                     " of the peer's pixels missing, " + std::to_string(extra) + " pixels more)");
  if (ATileShare < 0) return;
  const double tileMissing = MagickDensestUnmatchedTile(peer, picture, 25, ATile),
               tileExtra = MagickDensestUnmatchedTile(picture, peer, 25, ATile);
  std::printf("%s: densest %dx%d square without like pixels: %.1f %% of the peer's, %.1f %% of the picture "
              "(allowed %.1f %%)\n",
              ALabel, ATile, ATile, tileMissing * 100, tileExtra * 100, ATileShare * 100);
  if (tileMissing < 0 || tileExtra < 0)
    BenchCheckFailed(std::string(ALabel) + ": ImageMagick did not answer for the squares");
  else if (tileMissing > ATileShare || tileExtra > ATileShare)
    BenchCheckFailed(std::string(ALabel) + ": a square of the picture differs from the peer's");
}

// The first page (APage: that page, from 1) of the PDF file APdf as poppler's pdftoppm renders
// it (at ADpi pixels per inch, or scaled to APixelsW x APixelsH where both are given), written
// to AFolder as AName.pdf and AName.png; a null picture when pdftoppm did not run or wrote no
// picture.
inline QImage PdfPageAsRendered(const QByteArray& APdf, const QString& AFolder, const QString& AName, int ADpi = 96,
                                int APixelsW = 0, int APixelsH = 0, int APage = 1) {
  const QString pdf = AFolder + u'/' + AName + QStringLiteral(".pdf"), png = AFolder + u'/' + AName;
  QFile f(pdf);
  if (!f.open(QIODevice::WriteOnly) || f.write(APdf) != APdf.size()) return {};
  f.close();
  QStringList args{QStringLiteral("-png"), QStringLiteral("-singlefile"), QStringLiteral("-f"), QString::number(APage),
                   QStringLiteral("-l"), QString::number(APage)};
  if (APixelsW > 0 && APixelsH > 0)
    args << QStringLiteral("-scale-to-x") << QString::number(APixelsW) << QStringLiteral("-scale-to-y")
         << QString::number(APixelsH);
  else
    args << QStringLiteral("-r") << QString::number(ADpi);
  QProcess p;
  p.start(QStringLiteral("pdftoppm"), args << pdf << png);
  if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return {};
  return QImage(png + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

// The first pages of two PDF files compared as pdftoppm renders them (CheckPictureAgainstPeer);
// a failed check when pdftoppm did not render them. AFolder empty: a temporary folder.
inline void CheckPdfAgainstPeer(const char* ALabel, const QByteArray& APdf, const QByteArray& APeer, double AShare,
                                const QString& AFolder = QString(), int ADpi = 96) {
  QTemporaryDir temporary;
  const QString folder = AFolder.isEmpty() ? temporary.path() : AFolder;
  QDir().mkpath(folder);
  QString label = QString::fromUtf8(ALabel);
  for (QChar& c : label)
    if (!c.isLetterOrNumber()) c = QLatin1Char('_');
  const QImage picture = PdfPageAsRendered(APdf, folder, label + QStringLiteral("-bench-pdf"), ADpi);
  const QImage peer = PdfPageAsRendered(APeer, folder, label + QStringLiteral("-peer-pdf"), ADpi);
  if (picture.isNull() || peer.isNull()) {
    BenchCheckFailed(std::string(ALabel) + ": pdftoppm did not render the PDF files");
    return;
  }
  CheckPictureAgainstPeer(ALabel, picture, peer, AShare, AFolder);
}

// The number of pages and the first page's size in points (width x height, rounded) of the
// PDF file APdf as poppler's pdfinfo reads it, written to AFolder as AName.pdf; "" when
// pdfinfo did not run.
inline QString PdfPagesAndSize(const QByteArray& APdf, const QString& AFolder, const QString& AName) {
  const QString pdf = AFolder + u'/' + AName + QStringLiteral(".pdf");
  QFile f(pdf);
  if (!f.open(QIODevice::WriteOnly) || f.write(APdf) != APdf.size()) return {};
  f.close();
  QProcess p;
  p.start(QStringLiteral("pdfinfo"), {pdf});
  if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return {};
  QString pages, size;
  for (const QByteArray& line : p.readAllStandardOutput().split('\n')) {
    const QString l = QString::fromUtf8(line).simplified();
    if (l.startsWith(QStringLiteral("Pages:"))) pages = l.mid(6).trimmed();
    if (l.startsWith(QStringLiteral("Page size:"))) {
      const QStringList w = l.mid(10).split(u' ', Qt::SkipEmptyParts);
      if (w.size() >= 3)
        size = QString::number(qRound(w[0].toDouble())) + QStringLiteral(" x ") + QString::number(qRound(w[2].toDouble()));
    }
  }
  return QStringLiteral("%1 pages of %2 points").arg(pages, size);
}
