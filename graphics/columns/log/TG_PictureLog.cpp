/*
 * Picks the document pictures that cover a page of a log and paints their matching parts onto one
 * page image. TADCSortedPictureLog keeps the items in depth order, walks down the page and sizes
 * the page image; TGClass_LogBoreholeDocuments cuts rows and columns out of a picture and scales
 * them onto that image. Both share the item's ADC_PicLogInfo: the walk writes OverFrom and OverTo
 * there and AddHeader reads them, so an item must be found for the page range before its header is
 * built.
 */
#include "graphics/columns/log/TG_PictureLog.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "base/Ext_math.h"
#include "graphics/columns/ColumnSupport.h"
#include "graphics/columns/log/TG_LogParams.h"
#include "graphics/pages/TG_PortalData.h"
#include "graphics/primitives/TG_Picture.h"
#include "project/TG_DocumentItem.h"

namespace {

qint32 RoundHalfEven(double V) { return PageUnitsOrZero(V); }

const QImage* PictureOf(const TGClass_DocumentItem* AItem) {
  const TSJPGImage* picture = AItem ? AItem->PreparedPicture() : nullptr;
  return picture && !picture->IsEmpty() ? picture->Image() : nullptr;
}

// The overlap of the calibrated range with [ABeg, AEnd], longer than a point.
bool Overlap(const TADCPicLogInfo& AInfo, double ABeg, double AEnd, double& AFrom, double& ATo) {
  // The comparisons are negated so that a NaN depth also ends here; AFrom and ATo are then left
  // untouched.
  if (!(AInfo.DepthTop < AInfo.DepthBottom) || !(ABeg < AEnd)) return false;
  AFrom = std::max(AInfo.DepthTop, ABeg);
  ATo = std::min(AInfo.DepthBottom, AEnd);
  // A calibration of 10 to 25 against 20 to 40 gives 20 to 25; against 25 to 40 it gives 25 to 25,
  // which is no overlap.
  return AFrom < ATo;
}

// A rectangle of the page image or header from page-image coordinates, kept finite.
QRect DestRect(const TIntRect& R) { return QRect(R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top); }

}  // namespace

int CompareDocumentItems(const TGClass_DocumentItem* Left, const TGClass_DocumentItem* Right) {
  const TADCPicLogInfo* l = Left ? Left->ADC_PicLogInfo.get() : nullptr;
  const TADCPicLogInfo* r = Right ? Right->ADC_PicLogInfo.get() : nullptr;
  // An item without calibration sorts before one that has it, and two such items are equal.
  if (!l || !r) return l ? 1 : (r ? -1 : 0);
  if (const int c = CompareFloatNaN(l->DepthTop, r->DepthTop)) return c;
  return CompareFloatNaN(l->DepthBottom, r->DepthBottom);
}

void TADCSortedPictureLog::Add(TGClass_DocumentItem* AItem) {
  if (!AItem || !AItem->ADC_PicLogInfo) return;
  // The binary search relies on FItems being sorted already. Depths changed after an item was
  // added do not move it.
  const auto at = std::upper_bound(FItems.begin(), FItems.end(), AItem,
                                   [](const TGClass_DocumentItem* A, const TGClass_DocumentItem* B) {
                                     return CompareDocumentItems(A, B) < 0;
                                   });
  FItems.insert(at, AItem);
}

TGClass_DocumentItem* TADCSortedPictureLog::FindPicture(double& BegPage, double EndPage) const {
  TGClass_DocumentItem* item = GetFirstPicture(BegPage, EndPage);
  // The caller passes the moved BegPage in again to get the next picture. With pictures at 0 to 10
  // and 10 to 25 and a page of 5 to 20, BegPage goes 5, 10, 20, and the third call returns
  // nullptr.
  if (item) BegPage = item->ADC_PicLogInfo->OverTo;
  return item;
}

TGClass_DocumentItem* TADCSortedPictureLog::GetFirstPicture(double BegPage, double EndPage) const {
  if (!(BegPage < EndPage)) return nullptr;
  for (TGClass_DocumentItem* item : FItems) {
    TADCPicLogInfo& info = *item->ADC_PicLogInfo;
    double from = 0, to = 0;
    if (!Overlap(info, BegPage, EndPage, from, to)) continue;
    // Although the method is const, the overlap is stored in the item itself and replaces that of
    // an earlier page.
    info.OverFrom = from;
    info.OverTo = to;
    return item;
  }
  return nullptr;
}

TGClass_DocumentItem* TADCSortedPictureLog::GetMaxWidthImage(const TGClass_LogBoreholeDocuments& APicConf) const {
  TGClass_DocumentItem* widest = nullptr;
  qint32 best = 0;
  for (TGClass_DocumentItem* item : FItems) {
    const QImage* image = PictureOf(item);
    qint32 left = 0, right = 0;
    APicConf.GetLeftRight(*item->ADC_PicLogInfo, left, right, image ? image->width() : 0);
    // The first item is taken whatever its width, so a non-empty list gives a result even when no
    // width is above 0.
    if (!widest || right - left > best) {
      widest = item;
      best = right - left;
    }
  }
  return widest;
}

bool TADCSortedPictureLog::PreparePageImage(QImage& APageImage, const TGClass_LogBoreholeDocuments& APicConf,
                                            double ABegPage, double AEndPage) const {
  APageImage = QImage();
  TGClass_DocumentItem* widest = GetMaxWidthImage(APicConf);
  const QImage* picture = PictureOf(widest);
  if (!picture) return false;
  qint32 w = 0, h = 0;
  if (!APicConf.PageImageSize(*widest->ADC_PicLogInfo, picture->width(), picture->height(), ABegPage, AEndPage, w, h))
    return false;
  APageImage = QImage(w, h, picture->format());
  if (APageImage.isNull()) return false;  // no memory for it: no page image
  APageImage.fill(Qt::white);
  return true;
}

void TGClass_LogBoreholeDocuments::FillImage(TGClass_DocumentItem& ADC, QImage& AMainImage, double BegPage,
                                             double EndPage) const {
  if (!(EndPage - BegPage != 0) || AMainImage.isNull()) return;
  const QImage* picture = PictureOf(&ADC);
  TADCPicLogInfo* info = ADC.ADC_PicLogInfo.get();
  if (!picture || !info) return;
  qint32 y1 = 0, y2 = 0, left = 0, right = 0;
  if (!SourceRows(*info, picture->height(), y1, y2)) return;
  GetLeftRight(*info, left, right, picture->width());
  // The calibration comes with the document: the cut stays within the picture.
  const QRect source = QRect(left, y1, right - left, y2 - y1).intersected(picture->rect());
  // Also keeps the division for the ratio below away from a zero width.
  if (source.width() < 1 || source.height() < 1) return;
  const double ratio = double(source.height()) / source.width();
  TIntRect dest;
  FitVertical(dest, *info, AMainImage.height(), BegPage, EndPage);
  FitHorizontal(dest, AMainImage.width(), source.width(), ratio);
  // The clipped rectangle only decides whether anything is visible. The drawing uses the whole
  // dest, since drawing the part into the clipped one would change its scale.
  const QRect target = DestRect(dest).intersected(AMainImage.rect());
  if (target.isEmpty()) return;
  const QImage part = picture->copy(source).convertToFormat(AMainImage.format());
  QPainter painter(&AMainImage);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(DestRect(dest), part);
}

void TGClass_LogBoreholeDocuments::AddHeader(TGClass_DocumentItem* AFirst, TADCPictureLogPages& APages,
                                             qint32 AMainImageWidth, qint32 AMainImageHeight, double BegPage,
                                             double EndPage) const {
  const QImage* picture = PictureOf(AFirst);
  if (!picture || picture->width() == 0 || AMainImageWidth <= 0) return;
  TADCPicLogInfo& info = *AFirst->ADC_PicLogInfo;
  qint32 top = info.PixHeaderTop, bottom = info.PixHeaderBottom;
  if (bottom - top <= 0) return;
  TGClass_LogBoreholeDocumentsHeader* header = LogBoreholeDocumentsHeader();
  // Holds the full header height, taken before the user's margins come off.
  header->Pixel = bottom - top;
  if (header->UserSelection()) {
    // Margins that leave no row give no header. 100 rows with PosTop 10 and PosBottom 20 leave 70.
    if (bottom - top - header->PosTop() - header->PosBottom() < 1) return;
    top += header->PosTop();
    bottom -= header->PosBottom();
  }
  qint32 left = 0, right = 0;
  GetLeftRight(info, left, right, picture->width());
  const QRect strip = QRect(left, top, right - left, bottom - top).intersected(picture->rect());
  if (strip.width() < 1 || strip.height() < 1) return;
  const double ratio = double(strip.height()) / strip.width();
  const qint32 p = info.PixBottom < 1 ? picture->height() : info.PixBottom;
  // Picture rows per unit of depth, which brings the header to the scale of the log below it. Rows
  // 200 to 2200 over depths 0 to 20 give 100; an overlap of 10 then shows 1000 rows, and if these
  // fill 500 page rows, a strip of 80 rows becomes 40 high.
  const double f = (p - info.PixTop) / (info.DepthBottom - info.DepthTop);
  TIntRect page;
  FitVertical(page, info, AMainImageHeight, BegPage, EndPage);
  const double shown = f * (info.OverTo - info.OverFrom);
  const double height = strip.height() / shown * (page.Bottom - page.Top);
  // A calibration without rows per depth, or a header beyond the page-image cap, gives none.
  if (!std::isfinite(height) || height < 1 || height * AMainImageWidth > kMaxPageImagePixels) return;
  QImage image(AMainImageWidth, RoundHalfEven(height), picture->format());
  if (image.isNull()) return;
  image.fill(Qt::white);
  TIntRect dest{0, 0, 0, image.height()};
  FitHorizontal(dest, AMainImageWidth, picture->width(), ratio);
  {
    // The inner block ends the painter before the image is handed on.
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(DestRect(dest), picture->copy(strip));
  }
  if (!APages.Header) APages.Header = std::make_unique<TADCPictureLogHeader>();
  APages.Header->HeaderImage->BitmapToImage(image);
}
