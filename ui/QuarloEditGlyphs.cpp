/*
 * Supplies a button picture by name: the bundled artwork file if it exists, otherwise a 15 x 15
 * picture painted here.
 */
#include "ui/QuarloEditGlyphs.h"

#include <QFile>
#include <QPainter>
#include <QPolygon>

#include "ui/QuarloImages.h"

QImage EditGlyphImage(const QString& Name) {
  // Must come before the exists test, because the ":/images" paths cannot be found until the
  // resources are registered.
  InitImageArtwork();
  const QString path = QStringLiteral(":/images/glyphs/%1.png").arg(Name);
  if (QFile::exists(path)) return QImage(path);
  QImage image(15, 15, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setPen(QColor(40, 40, 40));
  p.setBrush(QColor(40, 40, 40));
  if (Name == QLatin1String("BTNDOWN") || Name == QLatin1String("BTNSPINDOWN")) {
    p.drawPolygon(QPolygon({QPoint(3, 5), QPoint(11, 5), QPoint(7, 10)}));
  } else if (Name == QLatin1String("BTNSPINUP")) {
    p.drawPolygon(QPolygon({QPoint(3, 10), QPoint(11, 10), QPoint(7, 5)}));
  } else if (Name == QLatin1String("BTN3DOTS")) {
    // With the one-pixel pen each rectangle covers 2 x 2 pixels; x = 3 fills columns 2 and 3.
    for (int x : {3, 7, 11}) p.drawRect(x - 1, 10, 1, 1);
  } else if (Name == QLatin1String("BTNCALC")) {
    p.setBrush(Qt::NoBrush);
    p.drawRect(3, 1, 9, 12);
    p.drawLine(5, 4, 10, 4);
    for (int y : {7, 10})
      for (int x : {5, 7, 9}) p.drawPoint(x, y);
  } else {  // BTNDICT: a book
    // Any name not matched above also ends here, so an unknown name gives the book, not a null
    // image.
    p.setBrush(QColor(70, 110, 170));
    p.drawRect(3, 2, 9, 11);
    p.setPen(Qt::white);
    p.drawLine(5, 5, 10, 5);
    p.drawLine(5, 8, 10, 8);
  }
  return image;
}

QIcon EditGlyph(const QString& Name) { return QIcon(QPixmap::fromImage(EditGlyphImage(Name))); }
