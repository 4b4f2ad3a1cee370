#include "ui/Quarlo.ViewImages.h"

#include <QApplication>
#include <QHash>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOptionButton>

#include "ui/QuarloImages.h"

namespace {

TQuarloImageProvider& PropertyProvider() {
  static TQuarloImageProvider p;
  return p;
}
TQuarloImageProvider& StateProvider() {
  static TQuarloImageProvider p;
  return p;
}
TQuarloImageProvider& CombinedProvider() {
  static TQuarloImageProvider p;
  return p;
}

// A few standard glyphs of the style, cycled by image number.
QIcon StandInImage(qint32 Index) {
  static QHash<qint32, QIcon> cache;
  if (Index < 0 || !qApp) return {};
  const auto it = cache.constFind(Index);
  if (it != cache.constEnd()) return *it;
  static const QStyle::StandardPixmap kGlyphs[] = {
      QStyle::SP_DirIcon,          QStyle::SP_FileIcon,           QStyle::SP_DriveHDIcon,
      QStyle::SP_ComputerIcon,     QStyle::SP_FileDialogDetailedView, QStyle::SP_DirOpenIcon,
      QStyle::SP_DriveNetIcon,     QStyle::SP_FileLinkIcon,       QStyle::SP_DialogApplyButton,
      QStyle::SP_TrashIcon,        QStyle::SP_FileDialogInfoView, QStyle::SP_DesktopIcon,
  };
  const QIcon icon = qApp->style()->standardIcon(kGlyphs[Index % int(std::size(kGlyphs))]);
  cache.insert(Index, icon);
  return icon;
}

// A check box drawn by the style: checked for 1 and 3, disabled for 3 and 4.
QIcon StandInState(qint32 Index) {
  static QHash<qint32, QIcon> cache;
  if (Index < 1 || Index > 4 || !qApp) return {};
  const auto it = cache.constFind(Index);
  if (it != cache.constEnd()) return *it;
  QPixmap pm(16, 16);
  pm.fill(Qt::transparent);
  {
    QPainter p(&pm);
    QStyleOptionButton opt;
    opt.rect = QRect(1, 1, 14, 14);
    opt.state = (Index == 1 || Index == 3) ? QStyle::State_On : QStyle::State_Off;
    if (Index <= 2) opt.state |= QStyle::State_Enabled;
    qApp->style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &opt, &p);
  }
  const QIcon icon(pm);
  cache.insert(Index, icon);
  return icon;
}

}  // namespace

void SetQuarloImageProvider(TQuarloImageProvider Provider) { PropertyProvider() = std::move(Provider); }
void SetQuarloStateImageProvider(TQuarloImageProvider Provider) { StateProvider() = std::move(Provider); }
void SetQuarloCombinedImageProvider(TQuarloImageProvider Provider) {
  CombinedProvider() = std::move(Provider);
}

// An installed provider first, then the shared image lists once they exist, then the
// stand-ins.
QIcon QuarloPropertyImage(qint32 Index) {
  if (Index < 0) return {};
  if (PropertyProvider()) return PropertyProvider()(Index);
  if (PropertyImages && Index < PropertyImages->Count()) return PropertyImages->Icon(Index);
  return StandInImage(Index);
}

QIcon QuarloStateImage(qint32 Index) {
  if (Index < 1) return {};
  if (StateProvider()) return StateProvider()(Index);
  if (CheckStateImages && Index < CheckStateImages->Count()) return CheckStateImages->Icon(Index);
  return StandInState(Index);
}

QIcon QuarloCombinedImage(qint32 Index) {
  if (Index < 0) return {};
  if (CombinedProvider()) return CombinedProvider()(Index);
  if (GLOBAL_Images && Index < GLOBAL_Images->VIL_PropertyImages_Combined.Count())
    return GLOBAL_Images->VIL_PropertyImages_Combined.Icon(Index);
  return StandInImage(Index / 2);
}
