#pragma once
// Scenes drawn at 96 pixels per inch on a white raster page, or recorded as a picture (the
// vector path of pages and PDF output) and replayed onto one, and compared with committed
// reference PNGs.
//
// A missing reference is written when QUARLO_WRITE_REFERENCE_PICTURES is set (look at it
// before committing it); otherwise the comparison answers -1 and the test fails.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPicture>
#include <cstdlib>
#include <functional>

#include "platform/DeviceContext.h"
#include "support/TestPictureFolder.h"
#include "support/TestSupport.h"

using TScene = std::function<void(TDeviceContext&)>;

inline QImage BlankPage(QSize Size) {
  QImage image(Size, QImage::Format_RGB32);
  image.setDotsPerMeterX(3780);  // 96 pixels per inch
  image.setDotsPerMeterY(3780);
  image.fill(Qt::white);
  return image;
}

inline QImage RenderScene(const TScene& Scene, QSize Size) {
  QImage image = BlankPage(Size);
  TPainterDC dc(image);
  Scene(dc);
  return image;
}

// The scene recorded into a picture, then replayed onto a raster page.
inline QImage RenderSceneRecorded(const TScene& Scene, QSize Size) {
  QPicture picture;
  {
    TPainterDC dc(picture);
    Scene(dc);
  }
  QImage image = BlankPage(Size);
  QPainter p(&image);
  p.drawPicture(0, 0, picture);
  return image;
}

// Pixels whose colour differs by more than Tolerance in a channel (0: by anything); every
// pixel when the sizes differ.
inline int DifferingPixels(const QImage& A, const QImage& B, int Tolerance) {
  if (A.size() != B.size()) return A.width() * A.height();
  int differing = 0;
  for (int y = 0; y < A.height(); ++y)
    for (int x = 0; x < A.width(); ++x) {
      const QRgb p = A.pixel(x, y), q = B.pixel(x, y);
      differing += std::abs(qRed(p) - qRed(q)) > Tolerance || std::abs(qGreen(p) - qGreen(q)) > Tolerance ||
                   std::abs(qBlue(p) - qBlue(q)) > Tolerance;
    }
  return differing;
}

// Saves Image as PictureName.png among the test pictures and counts the pixels that differ
// from the committed fixture Reference.png (a path below tests/fixtures); -1 when there is
// no reference.
inline int CompareWithReference(const QImage& Image, const QString& Reference, const QString& PictureName,
                                int Tolerance) {
  QDir().mkpath(TestPictureFolder());
  Image.save(TestPictureFolder() + QLatin1Char('/') + PictureName + QStringLiteral(".png"));
  const QString path = FixturePath(Reference + QStringLiteral(".png"));
  if (!QFile::exists(path)) {
    if (qEnvironmentVariableIsSet("QUARLO_WRITE_REFERENCE_PICTURES")) {
      QDir().mkpath(QFileInfo(path).path());
      Image.save(path);
    }
    return -1;
  }
  return DifferingPixels(QImage(path).convertToFormat(QImage::Format_RGB32), Image, Tolerance);
}
