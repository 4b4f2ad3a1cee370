// The quick-view thumbnail of a layout: drawn from the page or decoded from the stored PNG.
#include <QBuffer>
#include <QImage>
#include <QPainter>

#include "graphics/documents/TG_Graphic.h"

namespace {
// The thumbnail box.
constexpr qint32 kThumbWidth = 240;
constexpr qint32 kThumbHeight = 200;
constexpr qint32 kMargin = 5;
}  // namespace

void TGClass_Graphic::QView_CreateThumb() {
  ThumbBitmap.reset();
  const TIntRect f = GetFittedGraphicRect(kMargin, kMargin, kThumbWidth - 2 * kMargin, kThumbHeight - kMargin);
  const qint32 fw = qMax(1, f.Right - f.Left), fh = qMax(1, f.Bottom - f.Top);
  const QImage page = CreateBitmap(GetFullPageRect(), fw, fh, 4, GetActiveGraphPage(), false, QLDT_Screen);
  QImage thumb(fw + 2 * kMargin, fh + 2 * kMargin, QImage::Format_RGB888);
  thumb.fill(Qt::white);
  {
    QPainter p(&thumb);
    p.drawImage(kMargin, kMargin, page);
  }
  ThumbBitmap = std::make_unique<QImage>(thumb);
  ++ThumbDraws;
}

const QImage& TGClass_Graphic::QView_ThumbNeeded() {
  if (ThumbBitmap) return *ThumbBitmap;
  if (QView_HasStoredThumbNeeded()) {
    QImage stored;
    if (stored.loadFromData(StoredThumb->ThumbImageData(), "PNG"))
      ThumbBitmap = std::make_unique<QImage>(stored.convertToFormat(QImage::Format_RGB888));
  }
  if (!ThumbBitmap) QView_CreateThumb();
  return *ThumbBitmap;
}

bool TGClass_Graphic::QView_HasStoredThumbNeeded() { return StoredThumb && StoredThumb->ThumbIsImageFile(); }

void TGClass_Graphic::QView_MakeStoredThumb() {
  QView_CreateThumb();
  if (!StoredThumb) return;
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  // Quality 70 is zlib level 3 in Qt's PNG writer.
  if (!ThumbBitmap->save(&buffer, "PNG", 70)) throw EQuarloError::CreateStr(QStringLiteral("The thumbnail could not be encoded."));
  StoredThumb->SetThumbPNG(png);
}

void TGClass_Graphic::QView_ClearThumb() { ThumbBitmap.reset(); }

void TGClass_Graphic::QView_ClearThumbFull() {
  QView_ClearThumb();
  if (StoredThumb) StoredThumb->ClearThumbPicture();
}
