// The quick-view thumbnail of a layout: drawn from the page or decoded from the stored PNG.
#include <QBuffer>
#include <QImage>
#include <QPainter>

#include "graphics/columns/pictures/TG_Pictures.h"
#include "graphics/documents/TG_Graphic.h"

namespace {
// The thumbnail box.
constexpr qint32 kThumbWidth = 240;
constexpr qint32 kThumbHeight = 200;
constexpr qint32 kMargin = 5;
}  // namespace

// Always draws anew from the page and replaces the cached image; the picture stored in the
// configuration is neither read nor changed.
void TGClass_Graphic::QView_CreateThumb() {
  ThumbBitmap.reset();
  const TIntRect f = GetFittedGraphicRect(kMargin, kMargin, kThumbWidth - 2 * kMargin, kThumbHeight - kMargin);
  // At least one pixel each way, so that a very narrow or flat page still gives a valid image.
  const qint32 fw = qMax(1, f.Right - f.Left), fh = qMax(1, f.Bottom - f.Top);
  const QImage page = CreateBitmap(GetFullPageRect(), fw, fh, 4, GetActiveGraphPage(), false, QLDT_Screen);
  // The thumbnail takes the shape of the page and does not fill the box: a page fitted to 100 by
  // 150 gives an image of 110 by 160, with a white border of 5 on each side.
  QImage thumb(fw + 2 * kMargin, fh + 2 * kMargin, QImage::Format_RGB888);
  thumb.fill(Qt::white);
  {
    // The painter has a block of its own so that it has finished with the image before the image
    // is copied.
    QPainter p(&thumb);
    p.drawImage(kMargin, kMargin, page);
  }
  ThumbBitmap = std::make_unique<QImage>(thumb);
  ++ThumbDraws;
}

// --- the configuration's picture

bool TQVConfigStoredThumb::ThumbIsImageFile() {
  // Looks only at the picture's type and decodes nothing, so true does not promise that ThumbImage
  // returns an image.
  TGClass_Picture* thumb = Config ? Config->GetThumb() : nullptr;
  return thumb && thumb->PictureDataSource()->PictureType() == gpt_mcm;
}

QImage TQVConfigStoredThumb::ThumbImage() {
  TGClass_Picture* thumb = Config ? Config->GetThumb() : nullptr;
  if (!thumb) return QImage();
  TGClass_PictureDataSource* source = thumb->PictureDataSource();
  // The source has to prepare its picture before the image is asked for. An absent or empty image
  // comes back as a null QImage, which callers must test.
  source->PreparePictureClass();
  const TSJPGImage* image = source->GetMCMImage();
  return image && !image->IsEmpty() ? image->CreateBitmap() : QImage();
}

void TQVConfigStoredThumb::SetThumbPNG(const QByteArray& APNG) {
  if (!Config) return;
  TGClass_PictureDataSource* source = Config->ThumbNeeded()->PictureDataSource();
  source->SetPictureBytes(APNG);  // a data stream, cleared, the bytes, no prepared picture
  source->SetPictureType(gpt_mcm);
  source->SetPictureSubType(gifmt_png);
  source->ClearPRDATA();
}

void TQVConfigStoredThumb::ClearThumbPicture() {
  if (TGClass_Picture* thumb = Config ? Config->GetThumb() : nullptr) thumb->PictureDataSource()->ClearPicture();
}

// --- the document's operations

const QImage& TGClass_Graphic::QView_ThumbNeeded() {
  // The order is cached image, stored picture, fresh drawing. A stored picture that does not
  // decode leaves the cache empty and so falls through to drawing. The returned reference holds
  // only until the thumbnail is next cleared or redrawn.
  if (ThumbBitmap) return *ThumbBitmap;
  if (QView_HasStoredThumbNeeded()) {
    TQVConfigStoredThumb own(GetQVConfig());
    const QImage stored = (StoredThumb ? StoredThumb : &own)->ThumbImage();
    if (!stored.isNull()) ThumbBitmap = std::make_unique<QImage>(stored.convertToFormat(QImage::Format_RGB888));
  }
  if (!ThumbBitmap) QView_CreateThumb();
  return *ThumbBitmap;
}

bool TGClass_Graphic::QView_HasStoredThumbNeeded() {
  TQVConfigStoredThumb own(GetQVConfig());
  return (StoredThumb ? StoredThumb : &own)->ThumbIsImageFile();
}

void TGClass_Graphic::QView_MakeStoredThumb() {
  QView_CreateThumb();
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  // Qt's PNG writer takes zlib level (100 - quality) * 9 / 91: qualities 60 to 69 give 3.
  if (!ThumbBitmap->save(&buffer, "PNG", 65)) throw EQuarloError::CreateRes(31075);  // "The thumbnail could not be encoded."
  TQVConfigStoredThumb own(GetQVConfig());
  (StoredThumb ? StoredThumb : &own)->SetThumbPNG(png);
}

// Drops the cached image only; the next QView_ThumbNeeded can decode the stored picture again.
void TGClass_Graphic::QView_ClearThumb() { ThumbBitmap.reset(); }

void TGClass_Graphic::QView_ClearThumbFull() {
  QView_ClearThumb();
  TQVConfigStoredThumb own(GetQVConfig());
  (StoredThumb ? StoredThumb : &own)->ClearThumbPicture();
}
